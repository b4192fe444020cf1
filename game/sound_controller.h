#pragma once
// The music and sound switches of the settings popup, kept in "MusicStatus" and "SoundStatus"
// (1 on, 0 off). The music switch starts or stops the music sources at once and at every start.

#include <vector>

#include "engine/core/component.h"

namespace eng {
class SoundSource;
class Text;
}  // namespace eng

class SoundController : public eng::Component {
 public:
  bool sound_actice_status = true;
  bool music_active_status = true;
  std::vector<eng::Ref<eng::SoundSource>> musicSource;
  eng::Ref<eng::Text> musicText, soundText;

  static void reflect(eng::TypeBuilder<SoundController>& t);
  void onFirstFrame() override;

  void BGController();
  void ChangeMusicStatus();
  void ChangeSoundStatus();

  // Whether the stored sound switch lets effects play.
  static bool soundOn();
  // Whether the stored music switch lets music play.
  static bool musicOn();

 private:
  void showSoundLabel();
};
