#pragma once
// The third level's hint tutorial volume: before the key room was ever reached it points at the hint
// for the way there; afterwards, when no guidance is running, at the hint for the objective, and
// stops the player. It goes once entered.

#include "engine/core/component.h"

class Level3HintTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Level3HintTutorial>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
