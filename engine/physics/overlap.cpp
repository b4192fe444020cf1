#include "engine/physics/overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

using S = OverlapShape;

// Squared distance from a point to a box given in world space.
float pointBoxDistance2(const btVector3& p, const S& box) {
  btVector3 local = (p - box.center) * box.basis;  // = basis^T * (p - centre)
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    float excess = std::fabs(local[i]) - box.half[i];
    if (excess > 0) d2 += excess * excess;
  }
  return d2;
}

// How deep a point lies inside a box (the distance to its nearest face); negative outside.
float pointBoxInside(const btVector3& p, const S& box) {
  btVector3 local = (p - box.center) * box.basis;
  float m = box.half[0] - std::fabs(local[0]);
  for (int i = 1; i < 3; ++i) m = std::min(m, box.half[i] - std::fabs(local[i]));
  return m;
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  float len2 = ab.length2();
  float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of two segments).
float segmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  float s = 0, t = 0;
  constexpr float kTiny = 1e-12f;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2);
      const float denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

void capsuleEnds(const S& c, btVector3& p, btVector3& q) {
  p = c.center - c.axis * c.halfLine;
  q = c.center + c.axis * c.halfLine;
}

bool sphereBox(const S& s, const S& box, float depth) {
  float inside = pointBoxInside(s.center, box);
  if (inside >= 0) return s.radius + inside > depth;
  float d = std::sqrt(pointBoxDistance2(s.center, box));
  return d < s.radius - depth;
}

// Whether the segment passes through the box (slab clipping in the box's frame).
bool segmentHitsBox(const btVector3& p, const btVector3& q, const S& box) {
  btVector3 lp = (p - box.center) * box.basis;
  btVector3 ld = (q - p) * box.basis;
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < 1e-12f) {
      if (std::fabs(lp[i]) > box.half[i]) return false;
      continue;
    }
    float inv = 1.0f / ld[i];
    float a = (-box.half[i] - lp[i]) * inv, b = (box.half[i] - lp[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool capsuleBox(const S& c, const S& box, float depth) {
  btVector3 p, q;
  capsuleEnds(c, p, q);
  if (segmentHitsBox(p, q, box)) return c.radius > depth;
  // The distance from a point moving along the segment to a convex box is convex in the parameter:
  // narrow it down by golden-section search.
  const float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = pointBoxDistance2(p + (q - p) * x1, box), f2 = pointBoxDistance2(p + (q - p) * x2, box);
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = pointBoxDistance2(p + (q - p) * x1, box);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = pointBoxDistance2(p + (q - p) * x2, box);
    }
  }
  float best = std::min({f1, f2, pointBoxDistance2(p, box), pointBoxDistance2(q, box)});
  return std::sqrt(best) < c.radius - depth;
}

// Separating-axis test of two boxes: the smallest overlap over the fifteen candidate axes is how
// far they interpenetrate.
bool boxBox(const S& a, const S& b, float depth) {
  btVector3 A[3], B[3];
  for (int i = 0; i < 3; ++i) {
    A[i] = a.basis.getColumn(i);
    B[i] = b.basis.getColumn(i);
  }
  const btVector3 t = b.center - a.center;
  auto gap = [&](const btVector3& axis) {
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(A[i].dot(axis));
      rb += b.half[i] * std::fabs(B[i].dot(axis));
    }
    return ra + rb - std::fabs(t.dot(axis));
  };
  for (int i = 0; i < 3; ++i) {
    if (gap(A[i]) <= depth) return false;
    if (gap(B[i]) <= depth) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      btVector3 axis = A[i].cross(B[j]);
      float len = axis.length();
      if (len < 1e-5f) continue;  // parallel edges: the face axes already cover them
      if (gap(axis / len) <= depth) return false;
    }
  }
  return true;
}

// The distance between the cores of two round shapes (centre or segment), a ordered before b.
float roundCoreDistance(const S& a, const S& b) {
  if (a.kind == S::Sphere && b.kind == S::Sphere) return (a.center - b.center).length();
  if (a.kind == S::Sphere) {
    btVector3 p, q;
    capsuleEnds(b, p, q);
    return (a.center - closestOnSegment(a.center, p, q)).length();
  }
  btVector3 p1, q1, p2, q2;
  capsuleEnds(a, p1, q1);
  capsuleEnds(b, p2, q2);
  return std::sqrt(segmentSegmentDistance2(p1, q1, p2, q2));
}

}  // namespace

float roundClearance(const OverlapShape& x, const OverlapShape& y, float depth) {
  const S* a = &x;
  const S* b = &y;
  if (a->kind > b->kind) std::swap(a, b);
  return (a->radius + b->radius - depth) - roundCoreDistance(*a, *b);
}

bool shapesOverlap(const OverlapShape& x, const OverlapShape& y, float depth) {
  const S* a = &x;
  const S* b = &y;
  if (a->kind > b->kind) std::swap(a, b);  // order: Sphere < Box < Capsule
  if (roundShape(*a) && roundShape(*b)) return roundCoreDistance(*a, *b) < a->radius + b->radius - depth;
  switch (a->kind) {
    case S::Sphere: return b->kind == S::Box && sphereBox(*a, *b, depth);
    case S::Box:
      switch (b->kind) {
        case S::Box: return boxBox(*a, *b, depth);
        case S::Capsule: return capsuleBox(*b, *a, depth);
        default: return false;
      }
    default: return false;
  }
}

}  // namespace eng
