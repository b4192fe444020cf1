#pragma once
// A proximity sound cue: plays `enemyChase` once, when a poll finds the player near and in line while
// the scene's alert has a request pending (the frame of an alert, or of suspending detection).

#include "enemy/proximity_cue.h"

class NeighborChase : public eng::Component {
 public:
  float distance = 6.5f;
  float interval = 0.2f;
  eng::Ref<eng::SoundSource> enemyChase;
  // Declared for scene data; nothing sets it.
  static inline bool hidePlayer = false;

  static void reflect(eng::TypeBuilder<NeighborChase>& t);
  void onFirstFrame() override;

  bool foundPlayer() const { return cue_.foundPlayer; }

 private:
  enemy::ProximityCue cue_;
};
