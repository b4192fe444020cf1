#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

GLOOM_COMPONENT(Collider, Component);

void Collider::reflect(TypeBuilder<Collider>& t) { t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger); }

Collider::Collider() = default;
Collider::Collider(const Collider& o) = default;

Collider::~Collider() {
  // The system normally hears of the end through onDeactivate/onDestroy; a world torn down without
  // them must not keep a dangling pointer.
  if (system_) system_->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!attached()) return nullptr;
  auto* rb = gameObject().getComponent<Rigidbody>();
  return (rb && rb->isActiveAndEnabled()) ? rb : nullptr;
}

bool Collider::containsPoint(Vec3 worldPoint) const {
  if (!attached()) return false;
  Vec3 scale = gameObject().transform().lossyScale();
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  Vec3 local = gameObject().transform().rotation().inverse() * (worldPoint - gameObject().transform().position());
  return localContains(local - Vec3::scale(center, scale), scale);
}

namespace {

// Bullet's broad phase and solver need finite shapes in a world of a sensible size: an infinite or
// astronomically large box hangs or breaks them, so such a collider stays out of the simulation.
constexpr float kWorldBound = 10000.0f;

std::string outOfWorld(const Collider& c) {
  const Transform& tr = c.gameObject().transform();
  const Vec3 p = tr.position(), s = tr.lossyScale();
  auto bad = [](float v) { return !std::isfinite(v) || std::fabs(v) > kWorldBound; };
  auto text = [](Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return std::string(buf);
  };
  if (bad(p.x) || bad(p.y) || bad(p.z)) return "its position " + text(p) + " lies outside the world";
  if (bad(s.x) || bad(s.y) || bad(s.z)) return "its scale " + text(s) + " is out of range";
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 1.0f});
  // A mesh's signature is its identity, not a size; its vertices come from model files.
  if (!dynamic_cast<const MeshCollider*>(&c))
    for (float v : c.signature())
      if (bad(v) || bad(v * scale)) return "a size of " + std::to_string(v) + " is out of range";
  if (bad(c.center.x * scale) || bad(c.center.y * scale) || bad(c.center.z * scale))
    return "its centre " + text(c.center) + " lies outside the world";
  return {};
}

}  // namespace

void Collider::onActivate() {
  const std::string why = outOfWorld(*this);
  if (!why.empty()) {
    log::error(typeName() + " on \"" + gameObject().name() + "\" is left out of the physics: " + why);
    return;
  }
  PhysicsSystem::of(world()).add(*this);
}
void Collider::onDeactivate() {
  if (system_) system_->remove(*this);
}
void Collider::onDestroy() {
  if (system_) system_->remove(*this);
}

}  // namespace eng
