#pragma once
// A proximity sound cue: plays `enemyDetection` once, when a poll finds the player near and in line while
// the scene's alert has a request pending (the frame of an alert, or of suspending detection).

#include "enemy/proximity_cue.h"

class DetectionSound : public eng::Component {
 public:
  float distance = 7.0f;
  float interval = 0.2f;
  eng::Ref<eng::SoundSource> enemyDetection;
  // Declared for scene data; nothing sets it.
  static inline bool hidePlayer = false;

  static void reflect(eng::TypeBuilder<DetectionSound>& t);
  void onFirstFrame() override;

  bool foundPlayer() const { return cue_.foundPlayer; }

 private:
  enemy::ProximityCue cue_;
};
