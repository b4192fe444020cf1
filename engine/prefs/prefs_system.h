#pragma once
// Commits pending preference writes whenever a scene is unloaded, so a scene change never loses
// progress. Pause and quit call PreferenceStore::save() from the front-end.

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace eng {

class PrefsSaveSystem : public EngineSystem {
 public:
  explicit PrefsSaveSystem(PreferenceStore& store) : store_(store) {}
  void sceneUnloaded(World&) override { store_.save(); }

 private:
  PreferenceStore& store_;
};

}  // namespace eng
