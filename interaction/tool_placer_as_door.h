#pragma once
// A tool placer whose consequence is doors swinging open: each door turns to its own opening angles
// over its own time, all at once. Doors of the house (outside the level's template) are named in
// `doorNames` and found when the tool is placed; a door with a DoorManual is told it is open.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "interaction/tool_placer.h"

class ToolPlacerAsDoor : public ToolPlacer {
 public:
  std::vector<eng::Ref<eng::GameObject>> doors;
  std::vector<std::string> doorNames;
  std::vector<eng::Vec3> doorsOpeningValue;  // local Euler angles, one per door
  std::vector<float> doorOpeningTime;        // seconds, one per door

  static void reflect(eng::TypeBuilder<ToolPlacerAsDoor>& t);
  void onCreate() override;
  void OnToolPlaced() override;

 protected:
  void openDoors();
};
