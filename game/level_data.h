#pragma once
// The record at the root of every level template: where the player and Gloomling start, Gloomling's
// patrol, the level's instructions and hints, and the tools a retry carries back into the tray.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "enemy/way_point.h"
#include "hints/hint_data.h"
#include "interaction/tools_ids.h"

class LevelData : public eng::Component {
 public:
  eng::Ref<eng::Transform> PlayerStartPosition;  // its rotation also turns the camera rig
  eng::Ref<eng::Transform> ChildStartPosition;
  float WaitBeforeWaypointMovement = 0;
  bool isStartCinematicOn = false;  // Gloomling starts when the opening cinematic closes
  bool shouldChildEnableInLevel = false;
  bool shouldChildMoveRandomly = false;
  bool ChildWaypointLoopMovement = false;
  int enemyCounterTime = 10;
  int levelDataHintIndex = -1;
  std::vector<eng::Ref<WayPoint>> ChildlevelWayPoints;
  // One instruction per progress step of the level, in the order the steps happen.
  std::vector<std::string> instructions;
  std::vector<eng::Ref<HintData>> HintsDetails;
  // Tools that come back into the tray at level start if the player already holds them.
  std::vector<ToolsIds> toolsForLevel;

  static void reflect(eng::TypeBuilder<LevelData>& t);
};
