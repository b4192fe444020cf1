#pragma once
// An image: a sprite by name, tinted by the widget colour, optionally filled only in part (a
// progress bar or a radial timer). The fill amount is kept in 0..1: writes outside are clamped, and
// a fill of exactly 0 stays exactly 0.

#include <string>

#include "engine/ui/widget.h"

namespace eng {

enum class FillMode { None, Horizontal, Vertical, Radial };

class Image : public Widget {
 public:
  std::string sprite;
  FillMode fillMode = FillMode::None;
  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillFrom = 0;
  bool clockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return math::clamp01(fillAmount_); }
  void setFillAmount(float f) { fillAmount_ = math::clamp01(f); }
  void setSprite(std::string s) { sprite = std::move(s); }

  void onCreate() override { fillAmount_ = math::clamp01(fillAmount_); }

  static void reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("fillMode", &Image::fillMode)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillFrom", &Image::fillFrom)
        .field("clockwise", &Image::clockwise)
        .field("preserveAspect", &Image::preserveAspect);
  }

 private:
  float fillAmount_ = 1;
};

}  // namespace eng

GLOOM_ENUM(eng::FillMode, "None", "Horizontal", "Vertical", "Radial");
