/*
 * BindEvent subscribes this switch to the tagged enemy's patrol, and from then on each waypoint
 * reached restarts the sight search. Deactivation undoes the subscription, so BindEvent must be
 * called again after it.
 */
#include "enemy/enable_detection.h"

#include "enemy/alert_component.h"
#include "enemy/scene_lookup.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"

void EnableDetection::reflect(eng::TypeBuilder<EnableDetection>& t) {
  t.field("isAlert", &EnableDetection::isAlert)
      .method("BindEvent", &EnableDetection::BindEvent)
      .method("EnableNeighborDetection", &EnableDetection::EnableNeighborDetection);
}

void EnableDetection::BindEvent() {
  WayPointMovement* patrol = enemy::onTagged<WayPointMovement>(world(), Constant::TAG::ENEMY);
  CineCam = eng::Ref<WayPointMovement>(patrol);
  if (!patrol) return;
  patrol->OnWayPointReached.add(this, &EnableDetection::EnableNeighborDetection);
  bound_ = true;
}

void EnableDetection::onDeactivate() {
  if (!bound_) return;
  // The patrol kept from BindEvent is used rather than a new lookup, so the handler comes off the
  // same object it was added to.
  if (WayPointMovement* patrol = CineCam.get()) patrol->OnWayPointReached.remove(this, &EnableDetection::EnableNeighborDetection);
  bound_ = false;
}

void EnableDetection::EnableNeighborDetection() {
  if (auto* a = enemy::onTagged<AlertComponent>(world(), "alert")) a->StartLookingForTarget();
}

GLOOM_COMPONENT(EnableDetection, eng::Component);
