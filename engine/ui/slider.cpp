/*
 * Holds a constrained number and keeps the fill bar's right anchor in step with it. Pointer input
 * becomes a fraction of the slider's screen width, then goes through setValue, which also tells
 * the listeners.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace eng {

GLOOM_COMPONENT(Slider, Component);

float Slider::constrain(float v) const {
  float lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  v = std::clamp(v, lo, hi);
  if (integersOnly) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, value 3 gives -7 / -10
  // = 0.7.
  return maximum == minimum ? 0.0f : math::clamp01((value_ - minimum) / (maximum - minimum));
}

void Slider::setValueQuietly(float v) {
  value_ = constrain(v);
  updateFill();
}

void Slider::setValue(float v) {
  float n = constrain(v);
  // Compared after constraining, so dragging on past an end raises nothing more.
  if (n == value_) return;
  value_ = n;
  updateFill();
  changed.raise(value_);
}

void Slider::onCreate() {
  value_ = constrain(value_);
  updateFill();
}

void Slider::updateFill() {
  if (GameObject* f = fillRect.get())
    if (UiRect* r = f->getComponent<UiRect>()) r->anchorMax.x = normalizedValue();
}

void Slider::fromPointer(const PointerInfo& e) {
  if (!interactable) return;
  auto rect = world().getOrAddSystem<UiSystem>().screenRectOf(gameObject());
  if (!rect || rect->width <= 0) return;
  setNormalizedValue((e.position.x - rect->x) / rect->width);
}

}  // namespace eng
