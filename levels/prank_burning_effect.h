#pragma once
// The fire spot: Gloomling is sent to it; what burns comes from the objects the level switches on.
// Nothing beyond the prank-spot protocol: the reaction camera, if set, comes on at his arrival.

#include "enemy/enemy_interaction.h"

class BurningEffect : public EnemyInteraction {
 public:
  static void reflect(eng::TypeBuilder<BurningEffect>&) {}
};
