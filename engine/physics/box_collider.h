#pragma once
// A box of `size` (full extents, in the object's local units) centred at `center`.

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::one();

  static void reflect(TypeBuilder<BoxCollider>& t);

  Signature signature() const override;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool localContains(Vec3 p, Vec3 scale) const override;
};

}  // namespace eng
