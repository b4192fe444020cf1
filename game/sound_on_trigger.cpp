/*
 * Entering the trigger only schedules PlayDialogue; the sound reference is looked up when the
 * delay has run out, and an unset one is skipped without a log. Objects without the enemy tag
 * schedule nothing.
 */
#include "game/sound_on_trigger.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "game/constant.h"

GLOOM_COMPONENT(SoundOnTrigger, eng::Component);

void SoundOnTrigger::reflect(eng::TypeBuilder<SoundOnTrigger>& t) {
  t.field("welldoneSound", &SoundOnTrigger::welldoneSound)
      .method("PlayDialogue", &SoundOnTrigger::PlayDialogue)
      .method("PlaySound", &SoundOnTrigger::PlaySound);
}

void SoundOnTrigger::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::ENEMY)) callLater(&SoundOnTrigger::PlayDialogue, 0.5f);
}

void SoundOnTrigger::PlayDialogue() { PlaySound(); }

void SoundOnTrigger::PlaySound() {
  if (eng::SoundSource* s = welldoneSound.get()) s->play();
}
