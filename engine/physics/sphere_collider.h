#pragma once
// A sphere of `radius` centred at `center`; a non-uniform scale uses its largest axis.

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void reflect(TypeBuilder<SphereCollider>& t);

  Signature signature() const override;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool localContains(Vec3 p, Vec3 scale) const override;
};

}  // namespace eng
