/*
 * Runs the short scares that switch themselves off, and the electric shock. A light jerk or a
 * spirit starts when its object is activated, and its End() tells the EffectsManager to arm the
 * next scare before hiding the object. The shock goes another way: APPLYSHOCK looks up the scene's
 * ElectricJerk, which raises the "Jerk" state until its own End(). The End() methods are reflected
 * so that they can also be called by name.
 */
#include "levels/effects_indoor.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/light.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "levels/effects_manager.h"

namespace {
EffectsManager* effects(eng::World& w) { return w.findObjectOfType<EffectsManager>(); }
std::string where(const eng::Component& c) {
  return "'" + c.gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) + ")";
}
}  // namespace

void LightJerkEffect::reflect(eng::TypeBuilder<LightJerkEffect>& t) {
  t.field("flickerSeconds", &LightJerkEffect::flickerSeconds).method("End", &LightJerkEffect::End);
}

void LightJerkEffect::onActivate() {
  // With an Animator the clip calls End(); a flicker beside it would end the effect a second time.
  if (!gameObject().getComponent<eng::Animator>()) startRoutine(flicker());
}

eng::Routine LightJerkEffect::flicker() {
  std::vector<eng::Ref<eng::Light>> lights;
  std::vector<float> full;
  for (eng::Light* l : gameObject().getComponentsInChildren<eng::Light>()) {
    lights.emplace_back(*l);
    full.push_back(l->intensity);
  }
  // Dims from the intensities saved at the start, so repeated flickers don't compound: a light at
  // 2.0 alternates between 0.16 and 2.0.
  auto set = [&](bool bright) {
    for (size_t i = 0; i < lights.size(); ++i)
      if (eng::Light* l = lights[i].get()) l->intensity = bright ? full[i] : full[i] * 0.08f;
  };
  float left = flickerSeconds;
  bool bright = false;
  while (left > 0) {
    const float step = eng::random().range(0.04f, 0.18f);
    set(bright);
    bright = !bright;
    co_await eng::wait(step);
    // Taken off after the wait, so the last step runs in full: with 0.05 s left and a step of
    // 0.15, the flicker lasts about 0.1 s longer.
    left -= step;
  }
  set(true);
  // Comes after the lights are back at full, because the next activation reads their intensities
  // as the full ones.
  End();
}

void LightJerkEffect::End() {
  if (EffectsManager* m = effects(world())) m->STARTEFFECT();
  gameObject().setActive(false);
}

void Spirit::reflect(eng::TypeBuilder<Spirit>& t) { t.method("End", &Spirit::End); }
void Spirit::onActivate() { callLater(&Spirit::End, 3.0f); }
// Drops an End() still pending after an early switch-off, so it can't cut the next showing short.
void Spirit::onDeactivate() { cancelCalls(); }

// STARTEFFECT() arms a light jerk, so that is what follows a spirit too.
void Spirit::End() {
  if (EffectsManager* m = effects(world())) m->STARTEFFECT();
  gameObject().setActive(false);
}

void LightJerk2::reflect(eng::TypeBuilder<LightJerk2>& t) {
  t.field("Text", &LightJerk2::Text)
      .field("Child", &LightJerk2::Child)
      .method("ChildDisable", &LightJerk2::ChildDisable)
      .method("End", &LightJerk2::End);
}
void LightJerk2::ChildDisable() {
  if (eng::GameObject* c = Child.get()) c->setActive(false);
}
void LightJerk2::End() {
  if (eng::GameObject* t = Text.get()) t->setActive(true);
}

void ElectricJerk::reflect(eng::TypeBuilder<ElectricJerk>& t) {
  t.method("StartJerk", &ElectricJerk::StartJerk).method("End", &ElectricJerk::End);
}
// The flag is kept apart from the Animator so that jerking() also answers on an object without
// one.
void ElectricJerk::setJerk(bool on) {
  ElectricJerkRun::jerking = on;
  if (auto* anim = gameObject().getComponent<eng::Animator>()) anim->setBool("Jerk", on);
}
void ElectricJerk::StartJerk() {
  setJerk(true);
  // Without a jolt clip to end it, the shock is a short shake of what this sits on (the view).
  if (!gameObject().getComponent<eng::Animator>()) {
    eng::tween::shakeRotation(transform(), kJoltSeconds, {6, 6, 6}, 25);
    callLater(&ElectricJerk::End, kJoltSeconds);
  }
}
void ElectricJerk::End() { setJerk(false); }

void APPLYSHOCK::reflect(eng::TypeBuilder<APPLYSHOCK>& t) { t.method("DoShock", &APPLYSHOCK::DoShock); }
void APPLYSHOCK::DoShock() {
  if (ElectricJerk* j = world().findObjectOfType<ElectricJerk>()) {
    j->StartJerk();
    return;
  }
  eng::log::error("APPLYSHOCK on " + where(*this) + ": the scene has no ElectricJerk to jolt");
}

GLOOM_COMPONENT(LightJerkEffect, eng::Component);
GLOOM_COMPONENT(Spirit, eng::Component);
GLOOM_COMPONENT(LightJerk2, eng::Component);
GLOOM_COMPONENT(ElectricJerk, eng::Component);
GLOOM_COMPONENT(APPLYSHOCK, eng::Component);
