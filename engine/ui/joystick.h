#pragma once
// The on-screen joystick (movement stick) and look pad.
//
// Stick: a finger that goes down on it is its finger until it lifts; the value is the finger's
// offset from the centre of the stick's rectangle over the handle radius (reach x half the
// smaller side), kept within the unit circle, with values under deadBand read as 0. The handle
// object, if set, follows the value.
// Look pad: the value is the finger's motion this frame times lookSensitivity (per pixel), each axis
// in -1..1; it reads 0 in a frame where the finger did not move.
//
// Axes "Horizontal" and "Vertical" read the value's x and y (both within -1..1). fingerTouched and
// fingerLifted are raised when its finger goes down and up, moved with the value on each change.
// Deactivating (or disabling) the joystick releases its finger: the value drops to 0 and
// fingerLifted is raised; the finger does not come back when it is re-activated.
//
// Driven from code (scenario scripts): touch() takes a simulated finger, setAxes(x, y) holds a
// value (it stays until changed, on a look pad too), release() lifts it.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace eng {

enum class JoystickKind { Stick, LookPad };
enum class JoystickAxes { Both, XOnly, YOnly };

class Joystick : public Component, public PointerReceiver {
 public:
  static constexpr int kSimulatedFinger = -1000;

  JoystickKind kind = JoystickKind::Stick;
  JoystickAxes axes = JoystickAxes::Both;
  float reach = 1;
  float deadBand = 0;
  float lookSensitivity = 0.05f;
  Ref<GameObject> handle;

  Listeners<> fingerTouched, fingerLifted;
  Listeners<Vec2> moved;

  Vec2 value() const;
  float horizontal() const { return value().x; }
  float vertical() const { return value().y; }
  // "Horizontal" or "Vertical"; 0 for any other name.
  float axis(std::string_view name) const;
  bool touched() const { return finger_ != kNoFinger; }
  int finger() const { return finger_; }

  void touch();
  void setAxes(float x, float y);
  void release();

  void onPress(const PointerInfo& e) override;
  void onDragMove(const PointerInfo& e) override;
  void onRelease(const PointerInfo& e) override;
  float dragStartDistance() const override { return 0; }
  void onDeactivate() override { release(); }

  static void reflect(TypeBuilder<Joystick>& t) {
    t.field("kind", &Joystick::kind)
        .field("axes", &Joystick::axes)
        .field("reach", &Joystick::reach)
        .field("deadBand", &Joystick::deadBand)
        .field("lookSensitivity", &Joystick::lookSensitivity)
        .field("handle", &Joystick::handle);
  }

 private:
  static constexpr int kNoFinger = -2147483647;
  Vec2 shape(Vec2 v) const;
  void setValue(Vec2 v, bool held);
  void moveHandle();
  int finger_ = kNoFinger;
  Vec2 value_;
  bool held_ = false;          // the value stays between frames (stick, or set from code)
  uint64_t valueFrame_ = 0;    // the frame a look-pad value belongs to
};

}  // namespace eng

GLOOM_ENUM(eng::JoystickKind, "Stick", "LookPad");
GLOOM_ENUM(eng::JoystickAxes, "Both", "XOnly", "YOnly");
