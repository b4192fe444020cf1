/*
 * Builds and takes apart rotations and 4x4 transforms, and formats floats, vectors and colours as
 * text. Rotations pass between quaternions, matrix elements and Euler angles, so the element
 * formulas in eulerAngles, lookRotation and trs must agree on signs and on vectors being columns.
 * A zero direction or a near-singular matrix yields identity. Several quaternion results rely on
 * the four-float constructor to bring them to unit length.
 */
#include "engine/core/math.h"

#include <charconv>
#include <cstdio>

namespace eng {

Vec3 Quat::eulerAngles() const {
  // Inverse of q = yaw(Y) * pitch(X) * roll(Z).
  // Rotation matrix elements needed for the YXZ decomposition.
  float xx = x * x, yy = y * y, zz = z * z;
  float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  // For this order of rotations the element equals -sin(pitch). Rounding can push it just past 1,
  // which asin would turn into NaN, hence the clamp.
  float m12 = 2.0f * (yz - wx);  // row 1, col 2
  float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
  float pitch, yaw, roll;
  if (std::fabs(sinPitch) > 0.99999f) {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    pitch = std::copysign(kPi / 2.0f, sinPitch);
    float m20 = 2.0f * (xz - wy);
    float m00 = 1.0f - 2.0f * (yy + zz);
    // At pitch 90 only yaw minus roll can be recovered, at -90 only their sum: yaw 30 with roll 10
    // reads back as yaw 20 or 40, roll 0.
    yaw = std::atan2(-m20, m00);
    roll = 0;
  } else {
    pitch = std::asin(sinPitch);
    float m02 = 2.0f * (xz + wy);
    float m22 = 1.0f - 2.0f * (xx + yy);
    float m10 = 2.0f * (xy + wz);
    float m11 = 1.0f - 2.0f * (xx + zz);
    // Both arguments carry the same factor cos(pitch), positive here, so it cancels in atan2; the
    // same holds for roll.
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  }
  // Wrapping makes negative angles positive: a pitch of -30 reads back as 330.
  return {math::wrap360(pitch * kRad2Deg), math::wrap360(yaw * kRad2Deg), math::wrap360(roll * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  // normalized() gives zero for a tiny vector and unit length otherwise, so this test catches just
  // the missing direction.
  if (f.sqrLength() < kEpsilon) return Quat();
  // up cross forward gives right in this frame (Y x Z = X). The operand order matters: swapping it
  // would mirror the basis, which no quaternion can represent. A zero up also lands in the
  // fallback below.
  Vec3 r = Vec3::cross(up, f);
  if (r.sqrLength() < kEpsilon) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::forward(), f);
  }
  r = r.normalized();
  Vec3 u = Vec3::cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes the root of a component known to be large, then divides by it, so s stays
  // well away from zero. Looking along -Z with Y up gives diagonal -1, 1, -1 and trace -1; the m11
  // branch gets s = 4, hence y = 1 and w = 0, a half turn about Y.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  q.normalize();
  return q;
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a.sqrLength() < kEpsilon || b.sqrLength() < kEpsilon) return Quat();
  float d = Vec3::dot(a, b);
  if (d > 1.0f - 1e-6f) return Quat();
  // For opposite vectors both the cross product and 1 + d vanish, so the axis must be chosen: any
  // perpendicular to a will do. X serves unless a lies along it, then Y.
  if (d < -1.0f + 1e-6f) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrLength() < kEpsilon) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion up to scale; the constructor normalises it. From X to Y gives (0, 0, 1, 1), which
  // becomes 90 degrees about Z.
  return Quat(c.x, c.y, c.z, 1.0f + d);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = math::clamp01(t);
  float d = dot(a, b);
  // q and -q are the same rotation; flipping b when the dot is negative takes the shorter way
  // round.
  if (d < 0) {
    b.x = -b.x; b.y = -b.y; b.z = -b.z; b.w = -b.w;
    d = -d;
  }
  // Nearly equal rotations make sin(theta) too small to divide by, and at this distance a
  // normalised lerp is practically the same.
  if (d > 0.9995f) return lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

Quat Quat::lerp(Quat a, Quat b, float t) {
  t = math::clamp01(t);
  if (dot(a, b) < 0) {
    b.x = -b.x; b.y = -b.y; b.z = -b.z; b.w = -b.w;
  }
  return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
  float a = angle(from, to);
  // Also keeps the division below from meeting zero. With 90 degrees to go and a step of 30, t is
  // 1/3; a negative step clamps to 0 in slerp and stays at from.
  if (a < kEpsilon) return to;
  return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Scale multiplies whole columns, so a point is scaled first, then rotated, then moved.
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  r.at(3, 0) = r.at(3, 1) = r.at(3, 2) = 0;
  r.at(3, 3) = 1;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  // Camera looks along +Z in view space; clip z in -1..1.
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // Mat4 starts as identity; the 1 left at (3, 3) would spoil the divide by depth set up below.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (f - n);
  // With n = 1 and f = 3 the z row is 2z - 3 and w is z: depth 1 gives -1 / 1 = -1, depth 3 gives
  // 3 / 3 = 1. n and f must differ.
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::orthographic(float l, float rr, float b, float t, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 2.0f / (rr - l);
  r.at(1, 1) = 2.0f / (t - b);
  r.at(2, 2) = 2.0f / (f - n);
  // Shifts the centre of the range to 0: for 0..800, x = 0 maps to -1 and 800 to 1. Opposite
  // bounds must differ. w stays 1 from the identity.
  r.at(0, 3) = -(rr + l) / (rr - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::view(Vec3 pos, Quat rot) {
  // The inverse is only a conjugate, so rot must be unit length. A camera at z = -5 without
  // rotation sees the origin at z = 5.
  Quat inv = rot.inverse();
  Vec3 t = inv * (-pos);
  return trs(t, inv, Vec3::one());
}

Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  // Cofactors, already transposed, over the flat array. Row or column order makes no difference,
  // as the inverse of a transpose is the transpose of the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A near-singular matrix, such as one with a zero scale, returns identity; callers get no other
  // signal.
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

std::string toText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  // to_chars writes no terminator, so the end pointer sets the length.
  return std::string(buf, res.ptr);
}

// Each vector is formatted in one go: chains of std::string operator+ make g++ 12's optimiser
// raise a false -Wrestrict inside libstdc++ in Release builds.
template <typename... F>
static std::string fixed2(const char* open, F... v) {
  char buf[256];  // four of the largest floats fit
  // n is the next write position. It must stay below the buffer size, or the unsigned subtraction
  // would wrap. The fold runs left to right and sets sep after the first value, so 1 and 2.5 give
  // "(1.00, 2.50)".
  int n = std::snprintf(buf, sizeof(buf), "%s", open);
  const char* sep = "";
  ((n += std::snprintf(buf + n, sizeof(buf) - static_cast<size_t>(n), "%s%.2f", sep, static_cast<double>(v)),
    sep = ", "),
   ...);
  std::snprintf(buf + n, sizeof(buf) - static_cast<size_t>(n), ")");
  return buf;
}

std::string toText(Vec2 v) { return fixed2("(", v.x, v.y); }
std::string toText(Vec3 v) { return fixed2("(", v.x, v.y, v.z); }
std::string toText(Quat q) { return fixed2("(", q.x, q.y, q.z, q.w); }
std::string toText(Color c) { return fixed2("RGBA(", c.r, c.g, c.b, c.a); }

}  // namespace eng
