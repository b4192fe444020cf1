#pragma once
// A second goal volume of the same kind: the player walking in wins the level at once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelEnd2 : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<LevelEnd2>& t);
  void onTriggerEnter(eng::Component& other) override;
};
