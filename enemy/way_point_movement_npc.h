#pragma once
// A guard's patrol: the waypoint patrol without random order, started on its first frame (looping,
// after a second). A deactivated guard waits and tries again; a stunned one never moves on; a called
// guard (Distract) walks to the point and stays until its patrol is restarted. It arrives only at
// its current target.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "enemy/way_point_npc.h"

namespace eng {
class NavAgent;
}
class Animation_Controller;
class NPC_Controller;

class WayPointMovementNPC : public eng::Component {
 public:
  bool isDeactive = false;
  bool isLoop = false;
  eng::Ref<eng::GameObject> NPC_Obj;
  std::vector<eng::Ref<WayPointNPC>> wayPointsData;
  int nextLocation = -1;
  eng::Ref<eng::NavAgent> NavAgent;
  bool isDistracted = false;
  eng::Ref<Animation_Controller> npc_animationcontroller;
  eng::Ref<NPC_Controller> npc_controller;
  // Where a call sends the guard: made for each guard when it starts, since no scene gives one.
  eng::Ref<WayPointNPC> distract_wayPoint;

  static void reflect(eng::TypeBuilder<WayPointMovementNPC>& t);
  void onCreate() override;
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;

  void Init(const std::vector<eng::Ref<WayPointNPC>>& list, bool loop, float startDelay);
  void MoveToNextPosition();
  void Distract(eng::Vec3 point);
  void redowayPointsMovementWithWait(float t);
  void Deactivate() { isDeactive = true; }

 private:
  eng::Routine Move(float delay);
  bool blocked() const;
};
