#pragma once
// A capsule along the object's local Y axis: `height` is the full length including both caps,
// `radius` the radius of the caps (a height below twice the radius reads as a sphere).

#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  static void reflect(TypeBuilder<CapsuleCollider>& t);

  Signature signature() const override;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool localContains(Vec3 p, Vec3 scale) const override;

  // Radius and half length of the straight part after scaling.
  static void scaled(float radius, float height, Vec3 scale, float& r, float& halfLine);
};

}  // namespace eng
