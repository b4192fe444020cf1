#pragma once
// The look pad: turns the camera rig (this camera's parent) left and right about the world's
// vertical axis and up and down about its own sideways axis, while a finger is on the pad. The
// pitch is held within 40 degrees up and down.

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng {
class Joystick;
}

class CameraFollowExample : public eng::Component {
 public:
  eng::Ref<eng::Joystick> RotateJoystick;
  float horizontalRotationSpeed = 500.0f;  // degrees per second at full deflection
  float verticalRotationSpeed = 150.0f;
  eng::Ref<eng::Transform> _transformCache;
  eng::Ref<eng::Transform> _parentTransformCache;
  bool isFingerDown = false;

  static void reflect(eng::TypeBuilder<CameraFollowExample>& t);

  void onCreate() override;
  void onFrame() override;

  // Bound to the look pad's finger-touched and finger-lifted events.
  void OnFingerTouched() { isFingerDown = true; }
  void OnFingerLifted() { isFingerDown = false; }

  // Keeps an Euler pitch (0..360) within 40 degrees of level: 40..180 reads as looking too far
  // down, 180..320 as too far up; exactly 180 is left alone.
  static float ClampPitch(float pitch);
};
