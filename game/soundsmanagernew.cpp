/*
 * Starts and stops tracks picked by index, with both public calls going through one checked
 * lookup. A bad index is logged and ignored, while an empty slot is ignored without a log.
 */
#include "game/soundsmanagernew.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

GLOOM_COMPONENT(SOUNDSMANAGERNEW, eng::Component);

void SOUNDSMANAGERNEW::reflect(eng::TypeBuilder<SOUNDSMANAGERNEW>& t) {
  t.field("Audios", &SOUNDSMANAGERNEW::Audios)
      .method("PlaySound", &SOUNDSMANAGERNEW::PlaySound)
      .method("StopSound", &SOUNDSMANAGERNEW::StopSound);
}

eng::SoundSource* SOUNDSMANAGERNEW::at(int i, const char* operation) const {
  // With two tracks, 0 and 1 pass, while -1 and 2 are logged and give null.
  if (i < 0 || i >= static_cast<int>(Audios.size())) {
    eng::log::error(std::string("SOUNDSMANAGERNEW.") + operation + " on \"" + gameObject().name() + "\": no track " +
                    std::to_string(i) + " (it has " + std::to_string(Audios.size()) + ")");
    return nullptr;
  }
  return Audios[static_cast<size_t>(i)].get();
}

// A track that is already playing runs on and is not started again.
void SOUNDSMANAGERNEW::PlaySound(int i) {
  if (eng::SoundSource* s = at(i, "PlaySound"); s && !s->isPlaying()) s->play();
}

void SOUNDSMANAGERNEW::StopSound(int i) {
  if (eng::SoundSource* s = at(i, "StopSound")) s->stop();
}
