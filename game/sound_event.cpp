/*
 * Plays the sound source on this component's own object when called by name, and does nothing if
 * there is none.
 */
#include "game/sound_event.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"

GLOOM_COMPONENT(SoundEvent, eng::Component);

void SoundEvent::reflect(eng::TypeBuilder<SoundEvent>& t) { t.method("waterSplashSound", &SoundEvent::waterSplashSound); }

void SoundEvent::waterSplashSound() {
  if (auto* s = gameObject().getComponent<eng::SoundSource>()) s->play();
}
