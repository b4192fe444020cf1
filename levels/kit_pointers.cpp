/*
 * Copies a target's direction or position onto the component's own object again in each frame, so
 * a moving target stays tracked. Without a target the object keeps its transform.
 */
#include "levels/kit_pointers.h"

void LookToTarget::reflect(eng::TypeBuilder<LookToTarget>& t) { t.field("targetToLook", &LookToTarget::targetToLook); }
void LookToTarget::onFrame() {
  if (const eng::Transform* tg = targetToLook.get()) transform().lookAt(*tg);
}

void LookTowardsMomCin::reflect(eng::TypeBuilder<LookTowardsMomCin>& t) { t.field("target", &LookTowardsMomCin::target); }
void LookTowardsMomCin::onFrame() {
  if (const eng::Transform* tg = target.get()) transform().lookAt(*tg);
}

void LookInOneDirection::reflect(eng::TypeBuilder<LookInOneDirection>& t) {
  t.field("targetToLook", &LookInOneDirection::targetToLook);
}
void LookInOneDirection::onFrame() {
  const eng::Transform* tg = targetToLook.get();
  if (!tg) return;
  transform().lookAt(*tg);
  // Must follow lookAt, which sets the full rotation: angles of (20, 90, 5) become (0, 90, 0).
  transform().setEulerAngles({0, transform().eulerAngles().y, 0});
}

void PositionSetter::reflect(eng::TypeBuilder<PositionSetter>& t) { t.field("target", &PositionSetter::target); }
void PositionSetter::onLateFrame() {
  // Runs in the late step so that it picks up moves the target made earlier in the same frame.
  // Rotation is left alone.
  if (const eng::Transform* tg = target.get()) transform().setPosition(tg->position());
}

GLOOM_COMPONENT(LookToTarget, eng::Component);
GLOOM_COMPONENT(LookTowardsMomCin, eng::Component);
GLOOM_COMPONENT(LookInOneDirection, eng::Component);
GLOOM_COMPONENT(PositionSetter, eng::Component);
