#pragma once
// Exact overlap tests for the simple shapes trigger volumes are made of (spheres, boxes, capsules),
// so that a trigger pair costs a few dozen arithmetic operations instead of a run through Bullet's
// general narrow phase and its contact manifolds. Shapes overlap when they interpenetrate by more
// than `depth`; shapes that only touch do not.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

namespace eng {

struct OverlapShape {
  enum Kind : unsigned char { None, Sphere, Box, Capsule } kind = None;
  btVector3 center;   // world space
  btMatrix3x3 basis;  // world orientation (boxes)
  btVector3 half;     // box half extents
  btVector3 axis;     // capsule: unit direction of its core segment
  float radius = 0;   // sphere and capsule
  float halfLine = 0; // capsule: half the core segment
};

bool shapesOverlap(const OverlapShape& a, const OverlapShape& b, float depth);

}  // namespace eng
