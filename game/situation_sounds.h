#pragma once
// Gloomling's voice at marked frames of its animations: each operation puts its clip on the source
// and plays it.

#include <string>

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class SituationSounds : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> mAudioSource;
  std::string pinReaction, shoutBeforeLeave, shoutInFear, snoring, missTScreem, animalTrap, animalTrapAfter,
      mouseTrap, mouseTrapAfter;

  static void reflect(eng::TypeBuilder<SituationSounds>& t);
  void playPinReaction() { play(pinReaction); }
  void ShoutBeforeleave() { play(shoutBeforeLeave); }
  void ShoutInFear() { play(shoutInFear); }
  void Snoring() { play(snoring); }
  void MissTScreem() { play(missTScreem); }
  void AnimalTrap() { play(animalTrap); }
  void AnimalTrapAfter() { play(animalTrapAfter); }
  void MouseTrap() { play(mouseTrap); }
  void MouseTrapAfter() { play(mouseTrapAfter); }

 private:
  void play(const std::string& clip);
};
