#pragma once
// The end of the first level's turn step when the thing to turn to comes into view: it shows its
// target, advances the instruction, stops the player for the collect step, and takes its step's
// object away at the end of the frame.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

class RotationTutorial : public eng::Component {
 public:
  bool shouldEnableTarget = false;
  eng::Ref<eng::GameObject> target;

  static void reflect(eng::TypeBuilder<RotationTutorial>& t);
  void onBecameVisible() override;

 private:
  eng::Routine EndOfStep();
  bool fired_ = false;
};
