/*
 * Reacts to the enemy's tag, not the player's: its entry into the trigger schedules Finish, and
 * only Finish calls end_screens::winLevel.
 */
#include "game/level_end.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(LevelEnd, eng::Component);

void LevelEnd::reflect(eng::TypeBuilder<LevelEnd>& t) {
  t.field("time", &LevelEnd::time).method("Finish", &LevelEnd::Finish);
}

void LevelEnd::onTriggerEnter(eng::Component& other) {
  eng::log::info("LEVEL 8 BUG");
  if (other.gameObject().compareTag(Constant::TAG::ENEMY)) callLater(&LevelEnd::Finish, time);
}

void LevelEnd::Finish() { end_screens::winLevel(world()); }
