/*
 * Each frame turns the object fully towards the target, then reads the new yaw back and zeroes the
 * other two angles, so a target above or below does not tilt it.
 */
#include "hints/arrow_look_at.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

GLOOM_COMPONENT(ArrowLookAt, eng::Component);

void ArrowLookAt::reflect(eng::TypeBuilder<ArrowLookAt>& t) {
  t.field("mTarget", &ArrowLookAt::mTarget).field("eularAngles", &ArrowLookAt::eularAngles);
}

void ArrowLookAt::onFrame() {
  transform().lookAt(mTarget);
  transform().setEulerAngles({0, transform().eulerAngles().y, 0});
}
