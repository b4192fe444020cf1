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

// Whether both shapes are round (spheres and capsules), for which roundClearance applies.
inline bool roundShape(const OverlapShape& s) { return s.kind == OverlapShape::Sphere || s.kind == OverlapShape::Capsule; }
// For two round shapes: how much deeper than `depth` they interpenetrate (positive: they overlap, as
// shapesOverlap says), computed with the same arithmetic as shapesOverlap. Either shape may move by
// less than this, all its points together, and they still overlap.
float roundClearance(const OverlapShape& a, const OverlapShape& b, float depth);

}  // namespace eng
