#pragma once
// The squeaky-cushion scare: Gloomling steps on it, the squeaks play one after another, Gloomling
// jumps out of its skin for three seconds (a running chase ends) and then runs off to the first stop
// of its patrol. It works once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class PlayWoopheeSound : public eng::Component {
 public:
  eng::Ref<eng::GameObject> child;
  std::vector<eng::Ref<eng::SoundSource>> myAudioSources;

  static void reflect(eng::TypeBuilder<PlayWoopheeSound>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void disractAfterTime();

 private:
  eng::Routine playSounds();
  bool spent_ = false;
};
