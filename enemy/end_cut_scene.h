#pragma once
// The level-end chaser: runs at the player from the moment it is activated and fails the level 3 s
// after reaching them (within 2.0), unless a "Weapon" hits it first: then it dies and the level is
// won 15 s after the hit.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

class EndCutScene : public eng::Component {
 public:
  static constexpr float kReach = 2.0f;

  eng::Ref<eng::GameObject> targetCamera, particleEffect, cinematicChild, ghostModeChild, playerLookPoint;
  eng::Ref<eng::Animator> animatorController;
  eng::Ref<eng::NavAgent> navAgent;
  bool shouldFollowPlayer = false;
  bool isDie = false;
  eng::Ref<eng::GameObject> player;

  static void reflect(eng::TypeBuilder<EndCutScene>& t);
  void onActivate() override;
  void onTriggerEnter(eng::Component& other) override;

  void LevelFail();
  void ShowDying();
  void EnableCamera();
  void EnableCinematic();
  void DisableCienmaticModeChild();
  void EnableGhostModeChild();
  void disableControl();

 private:
  eng::Routine Chase();
  void setState(int s);
};
