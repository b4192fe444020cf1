/*
 * Turns a box's full extents and the object's scale into a Bullet box shape and a point test, both
 * worked out from the same scaled half extents.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

namespace eng {

GLOOM_COMPONENT(BoxCollider, Collider);

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }

Collider::Signature BoxCollider::signature() const { return {size.x, size.y, size.z, 0, 0, 0, 0, 0}; }

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  Vec3 h = Vec3::scale(size, scale) * 0.5f;
  // Bullet keeps a collision margin inside the box; a box thinner than it is still a box.
  auto shape = std::make_unique<btBoxShape>(
      btVector3(std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f), std::max(std::fabs(h.z), 1e-4f)));
  // The margin follows the thinnest half extent, up to 0.04: a box 0.02 thick has a half extent of
  // 0.01 and gets margin 0.01.
  float m = std::min({std::fabs(h.x), std::fabs(h.y), std::fabs(h.z), 0.04f});
  shape->setMargin(std::max(m, 1e-4f));
  return shape;
}

// The comparisons are strict, so a point exactly on a face counts as outside.
bool BoxCollider::localContains(Vec3 p, Vec3 scale) const {
  Vec3 h = Vec3::scale(size, scale) * 0.5f;
  return std::fabs(p.x) < std::fabs(h.x) && std::fabs(p.y) < std::fabs(h.y) && std::fabs(p.z) < std::fabs(h.z);
}

}  // namespace eng
