#pragma once
// The view volume of a camera as six planes, for visibility tests of bounding boxes.

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace eng {

struct Plane {
  Vec3 normal;  // points into the volume
  float d = 0;  // a point p is inside when dot(normal, p) + d >= 0
  float distance(Vec3 p) const { return Vec3::dot(normal, p) + d; }
};

struct Frustum {
  Plane planes[6];  // left, right, bottom, top, near, far

  // From a projection * view matrix whose clip volume is -w..w on every axis.
  static Frustum fromMatrix(const Mat4& viewProjection);
  // True when the box touches the volume (conservative: a box near a corner may count as inside).
  bool intersects(const Bounds& b) const;
  bool contains(Vec3 p) const;
};

}  // namespace eng
