/*
 * Binds the members of a level's record to the names used for them as data; there is no behaviour
 * here. LevelSpawner reads the record from the root of the level it has just instantiated.
 */
#include "game/level_data.h"

void LevelData::reflect(eng::TypeBuilder<LevelData>& t) {
  // The strings are separate from the C++ names, so renaming a member need not change its data
  // name.
  t.field("PlayerStartPosition", &LevelData::PlayerStartPosition)
      .field("ChildStartPosition", &LevelData::ChildStartPosition)
      .field("WaitBeforeWaypointMovement", &LevelData::WaitBeforeWaypointMovement)
      .field("isStartCinematicOn", &LevelData::isStartCinematicOn)
      .field("shouldChildEnableInLevel", &LevelData::shouldChildEnableInLevel)
      .field("shouldChildMoveRandomly", &LevelData::shouldChildMoveRandomly)
      .field("ChildWaypointLoopMovement", &LevelData::ChildWaypointLoopMovement)
      .field("enemyCounterTime", &LevelData::enemyCounterTime)
      .field("levelDataHintIndex", &LevelData::levelDataHintIndex)
      .field("ChildlevelWayPoints", &LevelData::ChildlevelWayPoints)
      .field("instructions", &LevelData::instructions)
      .field("HintsDetails", &LevelData::HintsDetails)
      .field("toolsForLevel", &LevelData::toolsForLevel);
}

GLOOM_COMPONENT(LevelData, eng::Component);
