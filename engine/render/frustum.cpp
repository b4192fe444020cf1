/*
 * Extracts six clipping planes from a projection-view matrix and tests boxes and points against
 * them; normals point inward, so a negative distance means outside.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace eng {

Frustum Frustum::fromMatrix(const Mat4& m) {
  Frustum f;
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](Vec4 a, Vec4 b, float s) {
    Plane p;
    p.normal = {a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
    p.d = a.w + s * b.w;
    float len = p.normal.length();
    if (len > kEpsilon) {
      p.normal /= len;
      p.d /= len;
    }
    return p;
  };
  // Clip space keeps -w <= x <= w, so row 3 plus row 0 gives the plane x + w >= 0.
  f.planes[0] = make(r3, r0, 1);
  f.planes[1] = make(r3, r0, -1);
  f.planes[2] = make(r3, r1, 1);
  f.planes[3] = make(r3, r1, -1);
  f.planes[4] = make(r3, r2, 1);
  f.planes[5] = make(r3, r2, -1);
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  Vec3 c = b.center(), e = b.extents();
  for (const Plane& p : planes) {
    float r = std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
    // Rejects only a box wholly behind one plane, so a box outside near a corner can still pass.
    if (p.distance(c) + r < 0) return false;
  }
  return true;
}

bool Frustum::contains(Vec3 pt) const {
  for (const Plane& p : planes)
    if (p.distance(pt) < 0) return false;
  return true;
}

}  // namespace eng
