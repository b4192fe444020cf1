/*
 * Suspends detection once at the first frame and, after BindEvent, at each waypoint the patrol
 * reaches. BindEvent remembers the patrol so that onDeactivate can unsubscribe from the same one.
 * Activating again does not subscribe again; BindEvent has to be called for that.
 */
#include "enemy/disable_detection.h"

#include "enemy/alert_component.h"
#include "enemy/scene_lookup.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"

void DisableDetection::reflect(eng::TypeBuilder<DisableDetection>& t) {
  t.field("isAlert", &DisableDetection::isAlert)
      .method("BindEvent", &DisableDetection::BindEvent)
      .method("DisableNeighborDetection", &DisableDetection::DisableNeighborDetection);
}

void DisableDetection::onFirstFrame() { DisableNeighborDetection(); }

void DisableDetection::BindEvent() {
  WayPointMovement* patrol = enemy::onTagged<WayPointMovement>(world(), Constant::TAG::ENEMY);
  CineCam = eng::Ref<WayPointMovement>(patrol);
  if (!patrol) return;
  patrol->OnWayPointReached.add(this, &DisableDetection::DisableNeighborDetection);
  bound_ = true;
}

void DisableDetection::onDeactivate() {
  if (!bound_) return;
  // If the patrol has been destroyed there is nothing to unsubscribe from, and only the flag is
  // cleared.
  if (WayPointMovement* patrol = CineCam.get()) patrol->OnWayPointReached.remove(this, &DisableDetection::DisableNeighborDetection);
  bound_ = false;
}

void DisableDetection::DisableNeighborDetection() {
  if (auto* a = enemy::onTagged<AlertComponent>(world(), "alert")) a->StopLookingForTarget();
}

GLOOM_COMPONENT(DisableDetection, eng::Component);
