/*
 * Computes eased progress from a curve and linear progress, and converts curves to and from their
 * names. Only the accelerating "in" form of most curves is written out; the "out" and "in-out"
 * forms are made by mirroring it. Bounce is the exception, being defined by its "out" form.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace {

// Four parabolas, each meeting the next at height 1. Since n equals d squared, the first reaches 1
// at t = 1 / d. The later ones dip to 0.75, 0.9375 and 0.984375; t = 0.5 falls in the second and
// gives about 0.766.
float outBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f; }

float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// The power alone would give about 0.001 at t = 0, so zero is returned explicitly.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Dips below zero first, to about -0.09 at t = 0.5, and still ends on (s + 1) - s = 1.
float inBack(float t) {
  const float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}
float inElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float inBounce(float t) { return 1 - outBounce(1 - t); }

float outOf(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

// Progress outside 0..1 is clamped, so every curve starts and ends exactly on 0 and 1.
float applyEase(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return outOf(t, inSine);
    case Ease::InOutSine: return inOut(t, inSine);
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return outOf(t, inQuad);
    case Ease::InOutQuad: return inOut(t, inQuad);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return outOf(t, inCubic);
    case Ease::InOutCubic: return inOut(t, inCubic);
    case Ease::InQuart: return inQuart(t);
    case Ease::OutQuart: return outOf(t, inQuart);
    case Ease::InOutQuart: return inOut(t, inQuart);
    case Ease::InQuint: return inQuint(t);
    case Ease::OutQuint: return outOf(t, inQuint);
    case Ease::InOutQuint: return inOut(t, inQuint);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return outOf(t, inExpo);
    case Ease::InOutExpo: return inOut(t, inExpo);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return outOf(t, inCirc);
    case Ease::InOutCirc: return inOut(t, inCirc);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return outOf(t, inBack);
    case Ease::InOutBack: return inOut(t, inBack);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outOf(t, inElastic);
    case Ease::InOutElastic: return inOut(t, inElastic);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, inBounce);
  }
  return t;
}

// The enum value indexes the name table, so the names must stay in the enum's order.
const char* easeName(Ease e) {
  const auto& names = EnumTraits<Ease>::names();
  size_t i = static_cast<size_t>(e);
  return i < names.size() ? names[i].c_str() : "?";
}

// The match is exact, including case, and `out` is left untouched when nothing matches.
bool easeFromName(std::string_view name, Ease& out) {
  const auto& names = EnumTraits<Ease>::names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace eng
