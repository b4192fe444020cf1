#pragma once
// A tool placer whose consequence is doors swinging open, all at once: each door of the level's
// template (`doors`) turns to its own opening angles over its own time; a door with a DoorManual is
// told it is open. Doors of the house are named in `doorNames` and found when the tool is placed;
// one with a DoorManual opens on its own hinges as the door buttons open it (angles are then only
// needed for a named object that is no such door).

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
