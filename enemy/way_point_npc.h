#pragma once
// One stop of a guard's patrol: the pause there, the walking speed to it, the poses on the way and
// on arrival. The object is tagged "WayPoint" and carries one box trigger volume.

#include "engine/core/component.h"
#include "enemy/animation_states.h"

class WayPointNPC : public eng::Component {
 public:
  float waitTime = 0;
  float Navmesh_speed = 0;
  ANIMATION_STATES Animation_OnReach_WayPoint = ANIMATION_STATES::IDLE;
  ANIMATION_STATES Animation_toReach_WayPoint = ANIMATION_STATES::WALK;
  ANIMATION_STATES_DETECTION playerDetection = ANIMATION_STATES_DETECTION::DETECT;  // not consulted

  static void reflect(eng::TypeBuilder<WayPointNPC>& t);
  void setTriggerEnabled(bool on);
};
