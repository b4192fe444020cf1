/*
 * Turns the parent transform from the look pad's axes. onCreate remembers the parent and
 * subscribes to the pad's events, which flip isFingerDown; onFrame then applies yaw, then pitch,
 * and last reads the pitch back to clamp it.
 */
#include "player/camera_follow_example.h"

#include "game/comfort_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/joystick.h"

void CameraFollowExample::reflect(eng::TypeBuilder<CameraFollowExample>& t) {
  t.field("RotateJoystick", &CameraFollowExample::RotateJoystick)
      .field("horizontalRotationSpeed", &CameraFollowExample::horizontalRotationSpeed)
      .field("verticalRotationSpeed", &CameraFollowExample::verticalRotationSpeed)
      .field("_transformCache", &CameraFollowExample::_transformCache)
      .field("_parentTransformCache", &CameraFollowExample::_parentTransformCache)
      .field("isFingerDown", &CameraFollowExample::isFingerDown)
      .method("OnFingerTouched", &CameraFollowExample::OnFingerTouched)
      .method("OnFingerLifted", &CameraFollowExample::OnFingerLifted);
}

void CameraFollowExample::onCreate() {
  _transformCache = &transform();
  _parentTransformCache = transform().parent();
  if (eng::Joystick* pad = RotateJoystick.get()) {
    pad->fingerTouched.add([this] { OnFingerTouched(); }, this);
    pad->fingerLifted.add([this] { OnFingerLifted(); }, this);
  }
}

// Angles run 0..360, so the upward limit of 40 degrees is 320: 55 becomes 40, 300 becomes 320, and
// 350 (10 degrees up) passes unchanged.
float CameraFollowExample::ClampPitch(float pitch) {
  if (pitch > 40.0f && pitch < 180.0f) return 40.0f;
  if (pitch > 180.0f && pitch < 320.0f) return 320.0f;
  return pitch;
}

void CameraFollowExample::onFrame() {
  eng::Joystick* pad = RotateJoystick.get();
  eng::Transform* rig = _parentTransformCache.get();
  if (!pad || !isFingerDown || !rig) return;
  const float dt = time().deltaTime();
  // Half deflection at speed 500 over 0.02 s turns 5 degrees. Using the world's vertical keeps the
  // horizon level; turning about the tilted rig's own axis would add roll.
  rig->rotate(eng::Vec3::up(), pad->axis("Horizontal") * horizontalRotationSpeed * dt, eng::Space::World);
  // Pushing the pad up looks up.
  // Inverted look: pushing up looks down, as some players expect from flight controls.
  const float invert = ComfortSettings::current().invertLook ? -1.0f : 1.0f;
  // A positive turn about the right axis looks down, hence the minus sign.
  rig->rotate(eng::Vec3::right(), -(pad->axis("Vertical") * verticalRotationSpeed * dt) * invert, eng::Space::Self);
  const eng::Vec3 e = rig->localEulerAngles();
  const float pitch = ClampPitch(e.x);
  // Written back only when the limit was passed, so the rotation is not rebuilt from Euler angles
  // otherwise.
  if (pitch != e.x) rig->setLocalEulerAngles({pitch, e.y, e.z});
}

GLOOM_COMPONENT(CameraFollowExample, eng::Component);
