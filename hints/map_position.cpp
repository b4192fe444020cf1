/*
 * Copies the target's x, z and yaw to the marker on each late frame; without a target the marker
 * stays where it is.
 */
#include "hints/map_position.h"

#include "engine/core/transform.h"

void MapPosition::reflect(eng::TypeBuilder<MapPosition>& t) { t.field("target", &MapPosition::target); }

void MapPosition::onLateFrame() {
  eng::GameObject* g = target.get();
  if (!g) return;
  const eng::Vec3 p = g->transform().position();
  transform().setPosition({p.x, transform().position().y, p.z});
  // Only yaw is taken, so a tilted target does not tilt the marker.
  transform().setEulerAngles({0, g->transform().eulerAngles().y, 0});
}

GLOOM_COMPONENT(MapPosition, eng::Component);
