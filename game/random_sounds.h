#pragma once
// Noises of the house while Gloomling patrols: away from `Target` (beyond 2.5), one of three clips is
// played at this spot every 6 to 18 seconds (the first after 12); close to it the timer waits.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class RandomSounds : public eng::Component {
 public:
  std::vector<std::string> duringPatroling;  // three clips
  eng::Ref<eng::GameObject> Target;
  int randomMusic = 0;
  float randomTime = 12;
  float timeCounter = 0;

  static void reflect(eng::TypeBuilder<RandomSounds>& t);
  void onFrame() override;

  static constexpr float kQuietDistance = 2.5f;
};
