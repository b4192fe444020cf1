/*
 * Turns finger motion or scripted input into a shaped two-axis value. Both routes meet in
 * setValue, which stores the value, then moves the handle, then tells the listeners. A held value
 * lasts until it is changed or released, while an unheld one is valid only in the frame stamped on
 * it.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace eng {

GLOOM_COMPONENT(Joystick, Component);

Vec2 Joystick::value() const {
  if (held_) return value_;
  // A look-pad value lasts for the frame of the motion that made it.
  if (attached() && valueFrame_ == world().time().frameCount()) return value_;
  return {};
}

float Joystick::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal();
  if (name == "Vertical") return vertical();
  return 0.0f;
}

Vec2 Joystick::shape(Vec2 v) const {
  if (axes == JoystickAxes::XOnly) v.y = 0;
  if (axes == JoystickAxes::YOnly) v.x = 0;
  v.x = std::clamp(v.x, -1.0f, 1.0f);
  v.y = std::clamp(v.y, -1.0f, 1.0f);
  if (kind == JoystickKind::Stick) {
    float len = v.length();
    // A diagonal (1, 1) has length 1.41 and becomes about (0.71, 0.71); the dead band is tested
    // against the length before this scaling.
    if (len > 1) v = v / len;
    if (len < deadBand) v = {};
  }
  return v;
}

void Joystick::setValue(Vec2 v, bool held) {
  value_ = shape(v);
  held_ = held;
  valueFrame_ = attached() ? world().time().frameCount() : 0;
  moveHandle();
  moved.raise(value_);
}

void Joystick::moveHandle() {
  GameObject* h = handle.get();
  if (!h) return;
  UiRect* mine = getComponent<UiRect>();
  float radius = mine ? std::min(mine->size.x, mine->size.y) * 0.5f * reach : 0.0f;
  // Look-pad motion leaves the handle centred unless code is holding the value.
  Vec2 v = held_ || kind == JoystickKind::Stick ? value_ : Vec2{};
  Vec3 l = h->transform().localPosition();
  h->transform().setLocalPosition({v.x * radius, v.y * radius, l.z});
}

void Joystick::touch() {
  if (touched() || !isActiveAndEnabled()) return;
  finger_ = kSimulatedFinger;
  fingerTouched.raise();
}

void Joystick::setAxes(float x, float y) {
  if (!isActiveAndEnabled()) return;
  // Does nothing if a finger already holds the joystick; the value is then replaced but the finger
  // stays the owner.
  touch();
  setValue({x, y}, true);
}

void Joystick::release() {
  if (!touched()) {
    value_ = {};
    held_ = false;
    return;
  }
  finger_ = kNoFinger;
  // State is cleared before the listeners run, so they read zero and an untouched joystick.
  // `moved` is not raised for this drop to zero.
  value_ = {};
  held_ = false;
  moveHandle();
  fingerLifted.raise();
}

void Joystick::onPress(const PointerInfo& e) {
  if (touched()) return;  // one finger at a time; another finger on it is ignored
  finger_ = e.finger;
  fingerTouched.raise();
  // A stick takes its value from the press position at once, without waiting for the finger to
  // move.
  if (kind == JoystickKind::Stick) onDragMove(e);
}

void Joystick::onDragMove(const PointerInfo& e) {
  if (e.finger != finger_) return;
  if (kind == JoystickKind::LookPad) {
    setValue(e.delta * lookSensitivity, false);
    return;
  }
  auto rect = world().getOrAddSystem<UiSystem>().screenRectOf(gameObject());
  if (!rect) return;
  float radius = std::min(rect->width, rect->height) * 0.5f * reach;
  if (radius <= 0) return;
  Vec2 centre{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
  // With a radius of 50 pixels, a finger 25 to the right of the centre gives (0.5, 0).
  setValue((e.position - centre) / radius, true);
}

void Joystick::onRelease(const PointerInfo& e) {
  if (e.finger == finger_) release();
}

}  // namespace eng
