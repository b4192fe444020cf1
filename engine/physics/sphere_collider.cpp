/*
 * Turns a sphere's radius and scale into a Bullet shape and a point test, both built on the same
 * scaled radius.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

namespace eng {

GLOOM_COMPONENT(SphereCollider, Collider);

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }

namespace {
// A radius of -0.5 with scale (1, 2, 3) gives 0.5 * 3 = 1.5.
float scaledRadius(float r, Vec3 s) { return std::fabs(r) * std::max({s.x, s.y, s.z}); }
}  // namespace

Collider::Signature SphereCollider::signature() const { return {radius, 0, 0, 0, 0, 0, 0, 0}; }

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  // The floor of 1e-4 keeps a zero radius or scale from making a shape with no size.
  return std::make_unique<btSphereShape>(std::max(scaledRadius(radius, scale), 1e-4f));
}

bool SphereCollider::localContains(Vec3 p, Vec3 scale) const {
  float r = scaledRadius(radius, scale);
  return p.sqrLength() < r * r;
}

}  // namespace eng
