/*
 * Connects active canvases to the UI system and works out how many pixels a canvas unit covers.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

GLOOM_COMPONENT(Canvas, Component);
GLOOM_COMPONENT(CanvasFit, Component);
GLOOM_COMPONENT(CanvasGroup, Component);

float Canvas::pixelScale(Vec2 screen) const {
  const CanvasFit* s = getComponent<CanvasFit>();
  return s && s->enabled() ? s->scaleFor(screen) : 1.0f;
}

void Canvas::onActivate() { world().getOrAddSystem<UiSystem>().connect(world()); }

float CanvasFit::scaleFor(Vec2 screen) const {
  if (mode == FitMode::FixedScale) return fixedScale > 0 ? fixedScale : 1.0f;
  // Guards the division and the logarithm below, which need positive sizes.
  if (designSize.x <= 0 || designSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float m = math::clamp01(match);
  float lw = std::log2(screen.x / designSize.x);
  float lh = std::log2(screen.y / designSize.y);
  // With a screen twice the design width, the same height and match 0.5, this gives exp2(0.5),
  // about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace eng
