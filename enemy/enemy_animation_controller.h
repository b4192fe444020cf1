#pragma once
// The one way the rest of the enemy sets Gloomling's animation state (the integer "State"), the
// arrival pose at a waypoint, and keeping the visual model turned the right way.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "enemy/enemy_states.h"

namespace eng {
class Animator;
}
class WayPointMovement;
class AlertComponent;

class EnemyAnimationController : public eng::Component {
 public:
  eng::Ref<eng::Animator> animatorController;
  eng::Ref<WayPointMovement> Neighbor;
  eng::Ref<eng::GameObject> Obj;
  eng::Ref<AlertComponent> alerComp;

  static void reflect(eng::TypeBuilder<EnemyAnimationController>& t);

  void onActivate() override;
  void onDeactivate() override;

  void ChnageAnimationState(Enemy_States newState);
  void SetAnimationTrigger(std::string trigger);
  void ChangeAnimationController(std::string controller);
  // Handlers of the patrol's and the chase's events.
  void OnStop();
  void restetRotations();
  void OnAlert();
  void ChangeHairColor();
  void VandalizeEnemyRun();
  void OnCatPlacing() {}

 private:
  void zeroModel(float time);
  bool subscribed_ = false;
  eng::Ref<WayPointMovement> subscribedTo_;
};
