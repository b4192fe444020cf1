/*
 * Plays one voice clip at a time through a single shared audio source. The public methods differ
 * only in the clip they hand to play(), and reflect() registers them by name beside the clip
 * fields, so they can be called from scene data. As the source is shared, a new clip takes the
 * place of the one before.
 */
#include "game/situation_sounds.h"

#include "engine/audio/sound_source.h"

GLOOM_COMPONENT(SituationSounds, eng::Component);

void SituationSounds::reflect(eng::TypeBuilder<SituationSounds>& t) {
  t.field("mAudioSource", &SituationSounds::mAudioSource)
      .field("pinReaction", &SituationSounds::pinReaction)
      .field("shoutBeforeLeave", &SituationSounds::shoutBeforeLeave)
      .field("shoutInFear", &SituationSounds::shoutInFear)
      .field("snoring", &SituationSounds::snoring)
      .field("missTScreem", &SituationSounds::missTScreem)
      .field("animalTrap", &SituationSounds::animalTrap)
      .field("animalTrapAfter", &SituationSounds::animalTrapAfter)
      .field("mouseTrap", &SituationSounds::mouseTrap)
      .field("mouseTrapAfter", &SituationSounds::mouseTrapAfter)
      .method("playPinReaction", &SituationSounds::playPinReaction)
      .method("ShoutBeforeleave", &SituationSounds::ShoutBeforeleave)
      .method("ShoutInFear", &SituationSounds::ShoutInFear)
      .method("Snoring", &SituationSounds::Snoring)
      .method("MissTScreem", &SituationSounds::MissTScreem)
      .method("AnimalTrap", &SituationSounds::AnimalTrap)
      .method("AnimalTrapAfter", &SituationSounds::AnimalTrapAfter)
      .method("MouseTrap", &SituationSounds::MouseTrap)
      .method("MouseTrapAfter", &SituationSounds::MouseTrapAfter);
}

void SituationSounds::play(const std::string& clip) {
  eng::SoundSource* s = mAudioSource.get();
  // An unset source or a clip left empty in the scene makes the call do nothing, and the source
  // keeps its previous clip.
  if (!s || clip.empty()) return;
  s->setClip(clip);
  s->play();
}
