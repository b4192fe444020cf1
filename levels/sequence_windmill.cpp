/*
 * Controls the speed of the Rotate found on "Fans". Both components set it to zero on their first
 * frame; windMillFanControl also adds to it every frame while shouldControl is on, with no upper
 * limit.
 */
#include "levels/sequence_windmill.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "levels/kit_common.h"
#include "levels/kit_motions.h"

namespace {
// The fans' Rotate on the object named "Fans".
Rotate* fans(const eng::Component& c) {
  eng::GameObject* f = c.world().find("Fans");
  Rotate* r = f ? f->getComponent<Rotate>() : nullptr;
  // Covers a missing object and a missing component alike; callers get null and leave the speed
  // alone.
  if (!r) kit::authorError(c, "no object named \"Fans\" with a Rotate component; the windmill does not turn");
  return r;
}
}  // namespace

void StopWindmill::reflect(eng::TypeBuilder<StopWindmill>&) {}
void StopWindmill::onFirstFrame() {
  if (Rotate* r = fans(*this)) r->speed = 0;
}

void windMillFanControl::reflect(eng::TypeBuilder<windMillFanControl>& t) {
  t.field("speed", &windMillFanControl::speed)
      .field("shouldControl", &windMillFanControl::shouldControl)
      .field("windMillFanRotate", &windMillFanControl::windMillFanRotate);
}
void windMillFanControl::onFirstFrame() {
  // A Rotate assigned in the scene wins; the search by name is just the fallback.
  if (!windMillFanRotate) windMillFanRotate = eng::Ref<Rotate>(fans(*this));
  if (Rotate* r = windMillFanRotate.get()) r->speed = 0;
}
void windMillFanControl::onActivate() { shouldControl = true; }
void windMillFanControl::onFrame() {
  if (!shouldControl) return;
  // Scaled by frame time, so the gain does not depend on frame rate: with speed 1, five seconds
  // add about 5.
  if (Rotate* r = windMillFanRotate.get()) r->speed += speed * time().deltaTime();
}

GLOOM_COMPONENT(StopWindmill, eng::Component);
GLOOM_COMPONENT(windMillFanControl, eng::Component);
