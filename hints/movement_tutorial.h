#pragma once
// The first level's walk step: the player can walk but not turn until reaching this volume; there
// the walk stops, turning sideways is allowed, and the turn step begins.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MovementTutorial : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;  // shown when the walk step ends

  static void reflect(eng::TypeBuilder<MovementTutorial>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
};
