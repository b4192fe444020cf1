#include "engine/navigation/nav_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"

namespace eng {

GLOOM_COMPONENT(NavGate, Component);

void NavGate::reflect(TypeBuilder<NavGate>& t) { t.field("center", &NavGate::center).field("size", &NavGate::size); }

void NavGate::setClosed(bool closed) {
  if (closed == closed_) return;
  closed_ = closed;
  if (mesh_) mesh_->setGateClosed(polygons_, closed_);
}

NavGateArea NavGate::area() const {
  const Mat4& m = gameObject().transform().localToWorld();
  const Vec3 h = size * 0.5f;
  NavGateArea a;
  const Vec3 corners[4] = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}};
  for (const Vec3& c : corners) a.outline.push_back(m.transformPoint(center + c));
  const float y0 = m.transformPoint(center - Vec3(0, h.y, 0)).y, y1 = m.transformPoint(center + Vec3(0, h.y, 0)).y;
  a.minY = std::min(y0, y1);
  a.maxY = std::max(y0, y1);
  return a;
}

// A gate coming or going changes how the mesh is cut: it is checked again (a cache hit when the
// same gates stand where they stood).
void NavGate::onActivate() { NavigationSystem::of(world()).addGate(*this); }
void NavGate::onDeactivate() {
  if (auto* s = world().system<NavigationSystem>()) s->removeGate(*this);
  mesh_ = nullptr;
  polygons_.clear();
}

void NavGate::attach(NavMesh* mesh) {
  mesh_ = mesh;
  polygons_ = mesh ? mesh->gatePolygons(area()) : std::vector<uint64_t>{};
  if (mesh_ && closed_) mesh_->setGateClosed(polygons_, true);
}

}  // namespace eng
