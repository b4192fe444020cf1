/*
 * Ties a sound and a blinking object to this component's activation: the sound source is switched
 * on and off with it, and a routine does the blinking.
 */
#include "hud/show_alert.h"

#include "engine/audio/sound_source.h"

GLOOM_COMPONENT(ShowAlert, eng::Component);

void ShowAlert::reflect(eng::TypeBuilder<ShowAlert>& t) { t.field("Alert", &ShowAlert::Alert); }

void ShowAlert::onActivate() {
  if (auto* s = gameObject().getComponent<eng::SoundSource>()) s->setEnabled(true);
  startRoutine(blink());
}

void ShowAlert::onDeactivate() {
  if (auto* s = gameObject().getComponent<eng::SoundSource>()) s->setEnabled(false);
}

eng::Routine ShowAlert::blink() {
  for (;;) {
    // The wait comes first, so Alert keeps its initial state for 0.3 seconds.
    co_await eng::wait(kBlink);
    if (eng::GameObject* a = Alert.get()) a->setActive(!a->activeSelf());
  }
}
