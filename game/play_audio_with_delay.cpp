/*
 * Every activation schedules one play after the delay. PlayAudio is also registered by name for
 * direct calls, and it does nothing when no source is set.
 */
#include "game/play_audio_with_delay.h"

#include "engine/audio/sound_source.h"

GLOOM_COMPONENT(PlayAudioWithDelay, eng::Component);

void PlayAudioWithDelay::reflect(eng::TypeBuilder<PlayAudioWithDelay>& t) {
  t.field("audioEnableTime", &PlayAudioWithDelay::audioEnableTime)
      .field("audioToPlay", &PlayAudioWithDelay::audioToPlay)
      .method("PlayAudio", &PlayAudioWithDelay::PlayAudio);
}

void PlayAudioWithDelay::onActivate() { callLater(&PlayAudioWithDelay::PlayAudio, audioEnableTime); }

void PlayAudioWithDelay::PlayAudio() {
  if (eng::SoundSource* s = audioToPlay.get()) s->play();
}
