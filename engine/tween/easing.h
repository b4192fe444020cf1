#pragma once
// Easing curves: maps linear progress t in 0..1 to eased progress (0 at 0, 1 at 1; the Back and
// Elastic curves overshoot in between).

#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The curve a tween gets unless it asks for another: starts briskly and settles, which reads well
// for doors, camera turns and pick-ups alike.
constexpr Ease kDefaultEase = Ease::OutQuad;

float applyEase(Ease e, float t);
// "Linear", "InOutSine", ...; false for an unknown name.
bool easeFromName(std::string_view name, Ease& out);
const char* easeName(Ease e);

}  // namespace eng

#include "engine/core/reflect.h"
GLOOM_ENUM(eng::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
           "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
           "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
           "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
