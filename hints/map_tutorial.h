#pragma once
// The map tutorial's one-shot volume: it goes once the player walks in.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MapTutorial : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mHud;  // not read

  static void reflect(eng::TypeBuilder<MapTutorial>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
};
