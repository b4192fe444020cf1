#pragma once
// On Gloomling in the second level only: his patrol keeps its list order there.

#include "engine/core/component.h"

class DisableRandomMovement : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DisableRandomMovement>&) {}
  void onActivate() override;
};
