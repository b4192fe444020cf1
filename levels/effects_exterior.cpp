/*
 * Drives a thunderstorm as a loop that renews itself: a delayed call raises a flag, the next frame
 * turns it into a flash routine, and the routine queues the next delayed call when it ends.
 * Separately, the player entering or leaving the trigger volume shows or hides the first child.
 */
#include "levels/effects_exterior.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/preference_manager.h"

void ExteriorEffect::reflect(eng::TypeBuilder<ExteriorEffect>& t) {
  t.field("showThunderEffect", &ExteriorEffect::showThunderEffect)
      .field("ThunderSound", &ExteriorEffect::ThunderSound)
      .field("stormSound", &ExteriorEffect::stormSound)
      .field("thunderLigt", &ExteriorEffect::thunderLigt)
      .field("thunderIterations", &ExteriorEffect::thunderIterations)
      .field("thunderAmplitude", &ExteriorEffect::thunderAmplitude)
      .method("EnableThunderEffect", &ExteriorEffect::EnableThunderEffect);
}

void ExteriorEffect::onFirstFrame() {
  if (!thunderLigt)
    eng::log::error("ExteriorEffect on '" + gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) +
                    "): no thunderLigt; the thunder plays without a flash");
  callLater(&ExteriorEffect::EnableThunderEffect, static_cast<float>(eng::random().range(8, 19)));
}

// The flag only asks; the next frame starts the flash, so a flash never begins inside a delayed call.
void ExteriorEffect::EnableThunderEffect() { showThunderEffect = true; }

void ExteriorEffect::onFrame() {
  if (!showThunderEffect) return;
  // Cleared before the routine starts, so one request gives one flash and not one per frame.
  showThunderEffect = false;
  startRoutine(thunder());
}

void ExteriorEffect::playThunder() {
  eng::SoundSource* s = ThunderSound.get();
  if (!s || !s->isActiveAndEnabled()) return;
  eng::Transform* parent = s->transform().parent();
  // The sound is skipped for an inactive parent or a music setting other than 1; the light still
  // flashes.
  if (parent && !parent->gameObject().activeInHierarchy()) return;
  if (PreferenceManager::GetMusicStatus() != 1) return;
  s->play();
}

eng::Routine ExteriorEffect::thunder() {
  playThunder();
  int n = eng::random().range(2, 7);
  // Odd counts go up by one: 5 becomes 6. Even steps light and odd steps darken, so the last step,
  // 5, leaves the light off.
  if (n % 2 == 1) ++n;
  thunderIterations = static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    thunderAmplitude = eng::random().range(0.0f, 0.5f);
    const bool on = i % 2 == 0;
    // The reference is fetched anew at each step because the routine is suspended between steps.
    if (eng::GameObject* light = thunderLigt.get()) {
      light->setActive(on);
      if (on) ++lightOns;
    }
    co_await eng::wait(thunderAmplitude);
  }
  ++flashes;
  // Queued only after the last step, so the pause is counted from the end of this flash.
  callLater(&ExteriorEffect::EnableThunderEffect, static_cast<float>(eng::random().range(10, 19)));
}

void ExteriorEffect::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::Transform* c = transform().child(0)) c->gameObject().setActive(true);
}

void ExteriorEffect::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::Transform* c = transform().child(0)) c->gameObject().setActive(false);
}

GLOOM_COMPONENT(ExteriorEffect, eng::Component);
