#pragma once
// The throne trap: Gloomling is sent to it and poses there as its waypoint says.
// Nothing beyond the prank-spot protocol: the reaction camera, if set, comes on at his arrival.

#include "enemy/enemy_interaction.h"

class OnThroneTrap : public EnemyInteraction {
 public:
  static void reflect(eng::TypeBuilder<OnThroneTrap>&) {}
};
