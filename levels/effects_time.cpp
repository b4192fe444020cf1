/*
 * Moves a falling drop and holds two switches that act through activation. DropFalling() places
 * the drop, raises the falling flag and books DropState() to lower it, while onFrame() moves the
 * drop as long as the flag is up. TimeStop sets the world's time scale, and StopTime hides the
 * HUD's stick.
 */
#include "levels/effects_time.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "hud/hud.h"
#include "levels/kit_common.h"

void DropScript::reflect(eng::TypeBuilder<DropScript>& t) {
  t.field("drop", &DropScript::drop)
      .field("dropCont", &DropScript::dropCont)
      .field("every", &DropScript::every)
      .method("DropFalling", &DropScript::DropFalling)
      .method("DropState", &DropScript::DropState);
}

void DropScript::DropFalling() {
  if (!kit::need(*this, drop, "drop")) return;
  // Placed before it is shown, so it doesn't appear at the end of its last fall.
  if (eng::GameObject* from = dropCont.get()) drop->transform().setPosition(from->transform().position());
  drop->setActive(true);
  DropRun::falling = true;
  // A fall that is started again runs its full two seconds from now.
  cancelCalls("DropState");
  callLater(&DropScript::DropState, kFallSeconds);
}

void DropScript::onActivate() {
  if (every > 0) startRoutine(dripping());
}

eng::Routine DropScript::dripping() {
  for (;;) {
    // With `every` at 3 the drop falls 4 units and rests for 1 s; at 1.5 it jumps back after about
    // 3 units.
    DropFalling();
    co_await eng::wait(every);
  }
}

// Stops only the motion; the drop stays visible where it ended.
void DropScript::DropState() { DropRun::falling = false; }

void DropScript::onFrame() {
  if (!DropRun::falling) return;
  eng::GameObject* d = drop.get();
  if (!d || !d->activeInHierarchy()) return;
  eng::Transform& t = d->transform();
  t.setPosition(t.position() - t.up() * (kFallSpeed * time().deltaTime()));
}

void TimeStop::reflect(eng::TypeBuilder<TimeStop>&) {}
void TimeStop::onActivate() { world().setTimeScale(0); }
// Sets 1 whatever the scale was before.
void TimeStop::onDeactivate() { world().setTimeScale(1); }

void StopTime::reflect(eng::TypeBuilder<StopTime>&) {}
// There is no counterpart on deactivation, so the stick stays hidden when this object goes off.
void StopTime::onActivate() {
  HUD* h = kit::hud(world());
  if (!h) {
    kit::authorError(*this, "no HUD in the scene whose stick to hide");
    return;
  }
  kit::setActive(h->joyStickControl, false);
}

GLOOM_COMPONENT(DropScript, eng::Component);
GLOOM_COMPONENT(TimeStop, eng::Component);
GLOOM_COMPONENT(StopTime, eng::Component);
