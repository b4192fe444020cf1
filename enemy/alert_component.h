#pragma once
// Turns a sighting into the chase, and calls the chase off when the player was far away at the
// moment of the alert (or when detection is suspended while the player is far). Also carries the
// process-wide flag `hidePlayer`: while it is set no sight test succeeds.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}
class NeighbourController;
class HUD;

class AlertComponent : public eng::Component {
 public:
  static constexpr float kEscapeDistance = 8.0f;

  std::string Target_Tag;
  eng::Ref<eng::GameObject> target;
  eng::Ref<NeighbourController> NController;
  float distance = 10;  // not consulted: the escape distance is fixed
  bool foundPlayer = false;
  static inline bool hidePlayer = false;
  eng::Ref<eng::SoundSource> footSteps, chaseSound;
  eng::Ref<eng::GameObject> detectionSound;
  eng::Ref<HUD> mHUD;

  static void reflect(eng::TypeBuilder<AlertComponent>& t);
  void onFirstFrame() override;
  void onFrame() override;

  void Alert(eng::GameObject* target);
  void StartLookingForTarget();
  void StopLookingForTarget();
  void PlayChaseSound();
  void playFootStepSound();

  // What the proximity cues read: a request made this frame or the last one. foundPlayer alone is
  // consumed by the next frame's distance test before any routine polls, so whether a cue could hear
  // it would depend on the order routines resume in; the request stays readable for that one frame.
  bool requestPending() const;

 private:
  void request();
  uint64_t requestFrame_ = 0;
  bool requested_ = false;
};
