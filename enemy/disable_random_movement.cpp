/*
 * Turns off random waypoint choice for this object's patrol when it is activated in level 2.
 */
#include "enemy/disable_random_movement.h"

#include "enemy/way_point_movement.h"
#include "game/constant.h"

void DisableRandomMovement::onActivate() {
  if (Constant::CurrLevel != 2) return;
  if (auto* patrol = getComponent<WayPointMovement>()) patrol->moveRandomInWayPoints = false;
}

GLOOM_COMPONENT(DisableRandomMovement, eng::Component);
