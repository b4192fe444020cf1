/*
 * Stops one sound on activation and eight seconds later plays another through the method
 * registered as DialogueCall; a sound left unset is skipped.
 */
#include "enemy/run_away.h"

#include "engine/audio/sound_source.h"

void RunAway::reflect(eng::TypeBuilder<RunAway>& t) {
  t.field("dialogue", &RunAway::dialogue).field("snoring", &RunAway::snoring).method("DialogueCall", &RunAway::DialogueCall);
}

void RunAway::onActivate() {
  if (eng::SoundSource* s = snoring.get()) s->stop();
  callLater("DialogueCall", 8.0f);
}

void RunAway::DialogueCall() {
  if (eng::SoundSource* s = dialogue.get()) s->play();
}

GLOOM_COMPONENT(RunAway, eng::Component);
