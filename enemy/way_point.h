#pragma once
// One stop of Gloomling's patrol. The object carries the tag "WayPoint" and one box trigger volume;
// its position is where Gloomling walks, its rotation the way Gloomling faces while it waits there.

#include "engine/core/component.h"
#include "enemy/enemy_states.h"

namespace eng {
class SoundSource;
}

class WayPoint : public eng::Component {
 public:
  float waitTime = 0;
  float navAgentSpeed = 1;
  float animationSpeedToReachWaypoint = 0.7f;
  Enemy_States animationToReachWaypoint = Enemy_States::IDLE;
  Enemy_States animationToPlay = Enemy_States::IDLE;
  Enemy_States_Detection playerDetection = Enemy_States_Detection::detect;
  bool IsGhostMode = false;
  bool shouldUpdateHint = false;
  // Played when Gloomling arrives here; may be empty.
  eng::Ref<eng::SoundSource> myAudioOnWayPointReach;

  static void reflect(eng::TypeBuilder<WayPoint>& t);

  // Switches the waypoint's box trigger volume on or off (it is on only while it is a move's target).
  void setTriggerEnabled(bool on);
  bool triggerEnabled() const;
};
