/*
 * Exposes a patrol stop's settings to scene data and switches the box volume through which a
 * guard's arrival is noticed.
 */
#include "enemy/way_point_npc.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"

void WayPointNPC::reflect(eng::TypeBuilder<WayPointNPC>& t) {
  t.field("waitTime", &WayPointNPC::waitTime)
      .field("Navmesh_speed", &WayPointNPC::Navmesh_speed)
      .field("Animation_OnReach_WayPoint", &WayPointNPC::Animation_OnReach_WayPoint)
      .field("Animation_toReach_WayPoint", &WayPointNPC::Animation_toReach_WayPoint)
      .field("playerDetection", &WayPointNPC::playerDetection);
}

// A stop without a box collider is left as it is, with no error reported.
void WayPointNPC::setTriggerEnabled(bool on) {
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

GLOOM_COMPONENT(WayPointNPC, eng::Component);
