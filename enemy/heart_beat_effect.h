#pragma once
// Heartbeat settings kept for scene data. Nothing reads them: its one routine waits 0.5 s and ends.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class HeartBeatEffect : public eng::Component {
 public:
  eng::Ref<eng::GameObject> enemy1, enemy2;
  eng::Ref<eng::SoundSource> normalBeat, fastBeat;
  eng::Ref<eng::GameObject> dangerSound;
  float nearDistance = 0, midDistance = 0, farDistance = 0;
  bool isNear = false, isPlaying = false;

  static void reflect(eng::TypeBuilder<HeartBeatEffect>& t);
  void onFirstFrame() override;

 private:
  eng::Routine Beat();
};
