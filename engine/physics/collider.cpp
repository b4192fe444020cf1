#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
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

void Collider::onActivate() { PhysicsSystem::of(world()).add(*this); }
void Collider::onDeactivate() {
  if (system_) system_->remove(*this);
}
void Collider::onDestroy() {
  if (system_) system_->remove(*this);
}

}  // namespace eng
