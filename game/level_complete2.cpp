/*
 * Hands the win to end_screens::winLevel when an object with the player's tag enters the trigger;
 * other tags are ignored.
 */
#include "game/level_complete2.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(LevelComplete2, eng::Component);

void LevelComplete2::reflect(eng::TypeBuilder<LevelComplete2>&) {}

void LevelComplete2::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) end_screens::winLevel(world());
}
