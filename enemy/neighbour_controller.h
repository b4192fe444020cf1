#pragma once
// Gloomling's chase: on an alert it stops, turns to the player, screams for a second and runs at
// them, re-aiming every 0.2 s while it can still see them. Within 1.5 of the player it catches them
// and the level fails; reaching the last place it saw them means the player escaped, and the patrol
// restarts from its first waypoint.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace eng {
class NavAgent;
class SoundSource;
}  // namespace eng
class LineOfSight;
class AlertComponent;
class EnemyAnimationController;
class WayPointMovement;

class NeighbourController : public eng::Component {
 public:
  static constexpr float kCaptureDistance = 1.5f;
  static constexpr float kChaseStep = 0.2f;
  static constexpr float kRunSpeed = 1.9f;

  bool isscared = false;
  static inline eng::Event OnAlert;
  eng::Ref<LineOfSight> myLineOfSight;
  eng::Ref<eng::NavAgent> NavAgent;
  eng::Ref<eng::GameObject> Target;
  eng::Ref<eng::GameObject> childRevivePosition, childRevivePosition2;
  eng::Ref<EnemyAnimationController> AnimationController;
  bool isAlert = false;
  eng::Ref<eng::GameObject> playerCam;
  eng::Ref<AlertComponent> alert;
  float escapeRange = 35;  // not consulted
  bool stunned = false;
  eng::Ref<eng::SoundSource> chaseDialogue, angerSound;
  std::vector<eng::Ref<eng::GameObject>> BGsound;

  static void reflect(eng::TypeBuilder<NeighbourController>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;

  void Alert(eng::GameObject* target);
  void onPlayerEscapeTheRange();
  void onLevelFailed();
  void ResetChildPosition();

  bool chasing() const { return chasing_; }

 private:
  eng::Routine chasePlayer(float waitBeforeChase);
  void capture();
  void setState(int s);
  WayPointMovement* patrol() const;
  bool chasing_ = false;
};
