/*
 * Holds the music and sound switches as two flags loaded from the preference store on the first
 * frame. Each toggle flips its flag, writes it back and refreshes its label; the music toggle also
 * plays or stops the music sources. The static readers go to the store instead of the flags, so
 * other code can ask without having an instance.
 */
#include "game/sound_controller.h"

#include "engine/audio/sound_source.h"
#include "engine/ui/text.h"
#include "game/preference_manager.h"

GLOOM_COMPONENT(SoundController, eng::Component);

void SoundController::reflect(eng::TypeBuilder<SoundController>& t) {
  t.field("sound_actice_status", &SoundController::sound_actice_status)
      .field("music_active_status", &SoundController::music_active_status)
      .field("musicSource", &SoundController::musicSource)
      .field("musicText", &SoundController::musicText)
      .field("soundText", &SoundController::soundText)
      .method("BGController", &SoundController::BGController)
      .method("ChangeMusicStatus", &SoundController::ChangeMusicStatus)
      .method("ChangeSoundStatus", &SoundController::ChangeSoundStatus);
}

// Only a stored 1 counts as on; any other value reads as off.
bool SoundController::soundOn() { return PreferenceManager::GetSoundStatus() == 1; }
bool SoundController::musicOn() { return PreferenceManager::GetMusicStatus() == 1; }

void SoundController::onFirstFrame() {
  // The music sources follow the player's music volume, not the effects volume.
  for (auto& r : musicSource)
    if (eng::SoundSource* s = r.get()) s->music = true;
  // Both flags must be loaded before the calls below, which show and apply them.
  music_active_status = musicOn();
  sound_actice_status = soundOn();
  BGController();
  // The sound label shows the stored state from the start, as the music label does.
  showSoundLabel();
}

void SoundController::BGController() {
  if (eng::Text* t = musicText.get()) t->setText(music_active_status ? "ON" : "OFF");
  for (const auto& r : musicSource)
    if (eng::SoundSource* s = r.get()) {
      if (music_active_status) s->play();
      else s->stop();
    }
}

void SoundController::ChangeMusicStatus() {
  music_active_status = !music_active_status;
  PreferenceManager::SetMusicStatus(music_active_status ? 1 : 0);
  BGController();
}

void SoundController::ChangeSoundStatus() {
  sound_actice_status = !sound_actice_status;
  // Storing the value is enough to silence later effects, since SoundManager asks soundOn() before
  // each play.
  PreferenceManager::SetSoundStatus(sound_actice_status ? 1 : 0);
  showSoundLabel();
}

void SoundController::showSoundLabel() {
  if (eng::Text* t = soundText.get()) t->setText(sound_actice_status ? "ON" : "OFF");
}
