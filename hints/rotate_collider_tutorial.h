#pragma once
// The end of the first level's turn step when the player's view probe (tag "PlayerSight") sweeps
// into this volume: the tool appears, the instruction advances and the player stops for the collect
// step.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class RotateColliderTutorial : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Tool;

  static void reflect(eng::TypeBuilder<RotateColliderTutorial>& t);
  void onTriggerEnter(eng::Component& other) override;

 private:
  bool fired_ = false;
};
