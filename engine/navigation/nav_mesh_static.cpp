#include "engine/navigation/nav_mesh_static.h"

#include "engine/navigation/navigation_system.h"

namespace eng {

GLOOM_COMPONENT(NavMeshStatic, Component);

void NavMeshStatic::reflect(TypeBuilder<NavMeshStatic>& t) { t.field("includeChildren", &NavMeshStatic::includeChildren); }

// The geometry changed: the mesh is checked against it again (a cache hit when nothing moved).
void NavMeshStatic::onActivate() { NavigationSystem::of(world()).geometryChanged(); }
void NavMeshStatic::onDeactivate() {
  if (auto* s = world().system<NavigationSystem>()) s->geometryChanged();
}

}  // namespace eng
