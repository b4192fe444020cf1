/*
 * Sends a navigation agent to a destination on activation and polls the remaining distance each
 * frame until the overridable PerformAction is due.
 */
#include "enemy/generic_way_point_movement.h"

#include "engine/navigation/nav_agent.h"

void GenericWayPointMovement::reflect(eng::TypeBuilder<GenericWayPointMovement>& t) {
  t.field("navMeshDistance", &GenericWayPointMovement::navMeshDistance)
      .field("navAgent", &GenericWayPointMovement::navAgent)
      .field("destination", &GenericWayPointMovement::destination)
      .field("isActionDone", &GenericWayPointMovement::isActionDone)
      .method("PerformAction", &GenericWayPointMovement::PerformAction);
}

void GenericWayPointMovement::onActivate() {
  eng::NavAgent* agent = navAgent.get();
  if (!agent) return;
  agent->setEnabled(true);
  if (eng::Transform* d = destination.get()) agent->setDestination(d->position());
}

void GenericWayPointMovement::onFrame() {
  eng::NavAgent* agent = navAgent.get();
  if (isActionDone || !agent || !agent->enabled() || !agent->gameObject().activeInHierarchy()) return;
  // Strictly nearer: at the default of 3, a remaining 2.9 triggers the action and 3.0 does not.
  if (agent->remainingDistance() < navMeshDistance) {
    // Set before the call, so the flag already reads true inside PerformAction.
    isActionDone = true;
    PerformAction();
  }
}

GLOOM_COMPONENT(GenericWayPointMovement, eng::Component);
