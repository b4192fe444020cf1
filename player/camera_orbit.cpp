/*
 * Orbits the target from stored angles and distances rather than from the camera's current
 * transform. Each late frame the pointer changes xDeg and yDeg, the scroll wheel changes
 * desiredDistance, and currentDistance eases towards it. Position and rotation are then rebuilt
 * from those values, so a change made to the transform elsewhere is overwritten while there is a
 * target.
 */
#include "player/camera_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "player/pointer_util.h"

void CameraOrbit::reflect(eng::TypeBuilder<CameraOrbit>& t) {
  t.field("target", &CameraOrbit::target)
      .field("targetHeight", &CameraOrbit::targetHeight)
      .field("distance", &CameraOrbit::distance)
      .field("maxDistance", &CameraOrbit::maxDistance)
      .field("minDistance", &CameraOrbit::minDistance)
      .field("xSpeed", &CameraOrbit::xSpeed)
      .field("ySpeed", &CameraOrbit::ySpeed)
      .field("yMinLimit", &CameraOrbit::yMinLimit)
      .field("yMaxLimit", &CameraOrbit::yMaxLimit)
      .field("zoomRate", &CameraOrbit::zoomRate)
      .field("rotationDampening", &CameraOrbit::rotationDampening)
      .field("zoomDampening", &CameraOrbit::zoomDampening)
      .field("xDeg", &CameraOrbit::xDeg)
      .field("yDeg", &CameraOrbit::yDeg)
      .field("currentDistance", &CameraOrbit::currentDistance)
      .field("desiredDistance", &CameraOrbit::desiredDistance)
      .field("correctedDistance", &CameraOrbit::correctedDistance);
}

void CameraOrbit::onCreate() {
  const eng::Vec3 e = transform().eulerAngles();
  // xDeg is the turn about the vertical axis, hence Euler y, and yDeg is the tilt, hence Euler x.
  xDeg = e.y;
  // Euler angles read back in 0..360: a camera tilted slightly up reads 350, which the -80..80 clamp
  // would turn into a steep look down. Start from the signed pitch instead.
  yDeg = e.x > 180.0f ? e.x - 360.0f : e.x;
  // Starting the distances equal means the camera does not glide in on the first frames.
  currentDistance = distance;
  desiredDistance = distance;
  correctedDistance = distance;
}

// One turn at most is taken off: 370 becomes 10, but 725 becomes 365 and then clamps to max. min
// must not exceed max, as std::clamp requires.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CameraOrbit::onLateFrame() {
  eng::Transform* tgt = target.get();
  if (!tgt) return;
  const eng::InputState& in = eng::inputOf(world()).state();
  const float dt = time().deltaTime();
  const eng::PointerState* p = primaryHeldPointer(in);
  if (p && !p->overUi) {
    // The 0.02 is a fixed factor, not the frame time: an axis value of 1 at speed 200 turns 4
    // degrees.
    xDeg += in.pointerAxes().x * xSpeed * 0.02f;
    yDeg -= in.pointerAxes().y * ySpeed * 0.02f;
  } else if (in.axis("Vertical") != 0.0f || in.axis("Horizontal") != 0.0f) {
    // Walking with the movement axes swings the camera back behind the target. The input state
    // names no such axes yet, so this reads 0 until it does.
    xDeg = eng::math::lerpAngle(xDeg, tgt->eulerAngles().y, rotationDampening * dt);
  }
  yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
  const eng::Quat rotation = eng::Quat::euler(yDeg, xDeg, 0);

  // Scaling by the distance makes zoom steps finer close up. At distance 10, a scroll of 0.1 over
  // 0.02 s with rate 40 takes off 0.8.
  desiredDistance -= in.scroll().y * dt * zoomRate * std::fabs(desiredDistance);
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  correctedDistance = desiredDistance;
  // Closes a share of the gap per frame: 0.02 s at dampening 5 gives 0.1, so 10 heading for 9.2
  // becomes 9.92.
  currentDistance = eng::math::lerp(currentDistance, desiredDistance, dt * zoomDampening);
  currentDistance = std::clamp(currentDistance, minDistance, maxDistance);

  // The height is negated inside a subtraction and so raises the camera: it sits currentDistance
  // behind a point targetHeight above the target.
  const eng::Vec3 position =
      tgt->position() - (rotation * eng::Vec3::forward() * currentDistance + eng::Vec3{0, -targetHeight, 0});
  transform().setPositionAndRotation(position, rotation);
}

GLOOM_COMPONENT(CameraOrbit, eng::Component);
