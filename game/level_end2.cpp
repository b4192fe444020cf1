/*
 * Compares the entering object's tag with the player's and calls end_screens::winLevel on a match,
 * with no delay.
 */
#include "game/level_end2.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(LevelEnd2, eng::Component);

void LevelEnd2::reflect(eng::TypeBuilder<LevelEnd2>&) {}

void LevelEnd2::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) end_screens::winLevel(world());
}
