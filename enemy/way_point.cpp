/*
 * Holds the settings of one patrol stop and switches its box trigger. The movement components read
 * the settings straight from the fields, while the on or off state lives in the collider itself,
 * with no copy here to keep in step.
 */
#include "enemy/way_point.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"

void WayPoint::reflect(eng::TypeBuilder<WayPoint>& t) {
  t.field("waitTime", &WayPoint::waitTime)
      .field("navAgentSpeed", &WayPoint::navAgentSpeed)
      .field("animationSpeedToReachWaypoint", &WayPoint::animationSpeedToReachWaypoint)
      .field("animationToReachWaypoint", &WayPoint::animationToReachWaypoint)
      .field("animationToPlay", &WayPoint::animationToPlay)
      .field("playerDetection", &WayPoint::playerDetection)
      .field("IsGhostMode", &WayPoint::IsGhostMode)
      .field("shouldUpdateHint", &WayPoint::shouldUpdateHint)
      .field("myAudioOnWayPointReach", &WayPoint::myAudioOnWayPointReach);
}

void WayPoint::setTriggerEnabled(bool on) {
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

// A stop without a box reads as off, the same as one whose box is disabled.
bool WayPoint::triggerEnabled() const {
  auto* box = getComponent<eng::BoxCollider>();
  return box && box->enabled();
}

GLOOM_COMPONENT(WayPoint, eng::Component);
