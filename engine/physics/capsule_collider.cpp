/*
 * Turns radius, full height and scale into a capsule radius and half core length in one helper,
 * shared by the Bullet shape and the point test so that they agree.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

namespace eng {

GLOOM_COMPONENT(CapsuleCollider, Collider);

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

void CapsuleCollider::scaled(float radius, float height, Vec3 scale, float& r, float& halfLine) {
  r = std::max(std::fabs(radius) * std::max(scale.x, scale.z), 1e-4f);
  float full = std::fabs(height) * scale.y;
  // Radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5.
  halfLine = std::max(full * 0.5f - r, 0.0f);
}

Collider::Signature CapsuleCollider::signature() const { return {radius, height, 0, 0, 0, 0, 0, 0}; }

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  float r, half;
  scaled(radius, height, scale, r, half);
  // Bullet wants the distance between the cap centres, not the full height.
  return std::make_unique<btCapsuleShape>(r, half * 2.0f);
}

bool CapsuleCollider::localContains(Vec3 p, Vec3 scale) const {
  float r, half;
  scaled(radius, height, scale, r, half);
  // The clamp finds the nearest point of the core segment, from which the radius is measured.
  float y = std::clamp(p.y, -half, half);
  Vec3 d{p.x, p.y - y, p.z};
  return d.sqrLength() < r * r;
}

}  // namespace eng
