#pragma once
// A canvas: the root of a tree of widgets drawn over the screen. Canvases draw in drawOrder (then
// creation order); inside a canvas, widgets draw in hierarchy order, parents before children and
// siblings in sibling order, so a later widget is on top. A canvas inside another canvas is just
// part of the outer canvas's tree.
//
// Canvas units: the canvas's own rectangle is the screen divided by its pixel scale, with the
// origin at the bottom-left corner and +Y up. The pixel scale comes from a CanvasFit on the same
// object, or is 1.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class FitMode { FixedScale, FollowScreen };

class Canvas : public Component {
 public:
  int drawOrder = 0;
  // Pixels per canvas unit on a screen of this size.
  float pixelScale(Vec2 screen) const;
  void onActivate() override;

  static void reflect(TypeBuilder<Canvas>& t) { t.field("drawOrder", &Canvas::drawOrder); }
};

// How a canvas follows the screen size. With FollowScreen the canvas is laid out for the
// reference resolution and scaled by blending (in log space) the width ratio and the height ratio:
// match 0 keeps the width of the reference (a 21:9 phone gets more room at the sides),
// 1 keeps the height, values between mix the two. FixedScale uses `fixedScale` as it is.
class CanvasFit : public Component {
 public:
  FitMode mode = FitMode::FollowScreen;
  Vec2 designSize{1920, 1080};
  float match = 0;
  float fixedScale = 1;

  float scaleFor(Vec2 screen) const;

  static void reflect(TypeBuilder<CanvasFit>& t) {
    t.field("mode", &CanvasFit::mode)
        .field("designSize", &CanvasFit::designSize)
        .field("match", &CanvasFit::match)
        .field("fixedScale", &CanvasFit::fixedScale);
  }
};

// Multiplies the alpha of everything under it, and can switch off interaction or hit-testing.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksPointers = true;

  void setAlpha(float a) { alpha = math::clamp01(a); }

  static void reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksPointers", &CanvasGroup::blocksPointers);
  }
};

}  // namespace eng

GLOOM_ENUM(eng::FitMode, "FixedScale", "FollowScreen");
