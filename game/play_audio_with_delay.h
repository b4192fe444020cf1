#pragma once
// A sound that follows its object's activation after `audioEnableTime` seconds.

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class PlayAudioWithDelay : public eng::Component {
 public:
  float audioEnableTime = 0;
  eng::Ref<eng::SoundSource> audioToPlay;

  static void reflect(eng::TypeBuilder<PlayAudioWithDelay>& t);
  void onActivate() override;
  void PlayAudio();
};
