#pragma once
// A level button's lock picture and current-level marker, set each time the button is shown: the
// lock for levels above the highest unlocked one, the marker on that level itself.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelScreen : public eng::Component {
 public:
  int index = 1;  // the level the button stands for
  eng::Ref<eng::GameObject> LockedObj, currentObj;

  static void reflect(eng::TypeBuilder<LevelScreen>& t);
  void onActivate() override;
};
