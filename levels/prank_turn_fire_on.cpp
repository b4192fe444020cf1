#include "levels/prank_turn_fire_on.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "levels/prank_support.h"

void TurnFireOn::onActivate() {
  if (eng::GameObject* trap = world().findWithTag("Trap")) prank::callOn(*trap, "OpenDoor", "DoorTriggerClose");
  // The fire itself belongs to the level script kit's fire component on Gloomling.
  if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY)) prank::callOn(*e, "EnableFire", "TurnOnFire");
}

GLOOM_COMPONENT(TurnFireOn, eng::Component);
