/*
 * Turns patrol and chase events into what Gloomling shows. Activation subscribes to the patrol's
 * stop and start events and to the shared alert event, and deactivation takes the same handlers
 * off again. A stop plays the waypoint's sound and pose and sets sight detection, while a start or
 * an alert turns the model back in line with its parent.
 */
#include "enemy/enemy_animation_controller.h"

#include "enemy/alert_component.h"
#include "enemy/neighbour_controller.h"
#include "enemy/scene_lookup.h"
#include "enemy/way_point_movement.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void EnemyAnimationController::reflect(eng::TypeBuilder<EnemyAnimationController>& t) {
  t.field("animatorController", &EnemyAnimationController::animatorController)
      .field("Neighbor", &EnemyAnimationController::Neighbor)
      .field("Obj", &EnemyAnimationController::Obj)
      .field("alerComp", &EnemyAnimationController::alerComp)
      .method("SetAnimationTrigger", &EnemyAnimationController::SetAnimationTrigger)
      .method("ChangeAnimationController", &EnemyAnimationController::ChangeAnimationController)
      .method("ChangeHairColor", &EnemyAnimationController::ChangeHairColor)
      .method("VandalizeEnemyRun", &EnemyAnimationController::VandalizeEnemyRun)
      .method("OnCatPlacing", &EnemyAnimationController::OnCatPlacing);
}

void EnemyAnimationController::onActivate() {
  if (WayPointMovement* n = Neighbor.get()) {
    n->OnWayPointReached.add(this, &EnemyAnimationController::OnStop);
    n->OnMoveStart.add(this, &EnemyAnimationController::restetRotations);
    // Neighbor is a public field that may be pointed elsewhere later, so the patrol actually
    // subscribed to is remembered for the removal.
    subscribedTo_ = Neighbor;
  }
  // This event belongs to the class, not to one chaser, so it is subscribed even when there is no
  // patrol.
  NeighbourController::OnAlert.add(this, &EnemyAnimationController::OnAlert);
  subscribed_ = true;
}

void EnemyAnimationController::onDeactivate() {
  // Guards against removing handlers that were not added, or removing them twice.
  if (!subscribed_) return;
  if (WayPointMovement* n = subscribedTo_.get()) {
    n->OnWayPointReached.remove(this, &EnemyAnimationController::OnStop);
    n->OnMoveStart.remove(this, &EnemyAnimationController::restetRotations);
  }
  NeighbourController::OnAlert.remove(this, &EnemyAnimationController::OnAlert);
  subscribed_ = false;
  subscribedTo_ = {};
}

void EnemyAnimationController::ChnageAnimationState(Enemy_States newState) {
  if (eng::Animator* a = animatorController.get()) a->setInt("State", static_cast<int>(newState));
}

void EnemyAnimationController::SetAnimationTrigger(std::string trigger) {
  if (eng::Animator* a = animatorController.get()) a->trigger(trigger);
}

void EnemyAnimationController::ChangeAnimationController(std::string controller) {
  if (eng::Animator* a = animatorController.get()) a->setController(controller);
}

void EnemyAnimationController::OnStop() {
  WayPointMovement* n = Neighbor.get();
  if (!n) return;
  // The stop is found through the patrol's index, so the patrol must raise the event while
  // nextLocation still names the stop just reached.
  const int i = n->nextLocation;
  if (i < 0 || i >= static_cast<int>(n->wayPointsData.size())) return;
  WayPoint* w = n->wayPointsData[static_cast<size_t>(i)].get();
  if (!w) return;
  if (eng::SoundSource* s = w->myAudioOnWayPointReach.get()) s->play();
  ChnageAnimationState(w->animationToPlay);
  if (w->shouldUpdateHint)
    if (auto* hints = enemy::onTagged<HintManager>(world(), Constant::TAG::HINT)) hints->UpdateInstruction();
  if (AlertComponent* a = alerComp.get()) {
    // Each stop sets detection one way or the other, so a blind stop does not leave the search off
    // beyond the next stop that allows it.
    if (w->playerDetection == Enemy_States_Detection::notDetect) a->StopLookingForTarget();
    else a->StartLookingForTarget();
  }
}

// The rotation is local: zero means facing the way the parent object faces, whatever turn a pose
// had given the model.
void EnemyAnimationController::zeroModel(float time) {
  if (eng::GameObject* m = Obj.get()) eng::tween::localRotateTo(m->transform(), eng::Vec3{}, time);
}

// Nearly instant, so the model is straight as the walk begins; an alert takes 0.1 s and
// ChangeHairColor 0.3 s.
void EnemyAnimationController::restetRotations() { zeroModel(0.01f); }
void EnemyAnimationController::OnAlert() { zeroModel(0.1f); }

void EnemyAnimationController::ChangeHairColor() {
  ChnageAnimationState(Enemy_States::Run);
  zeroModel(0.3f);
}

void EnemyAnimationController::VandalizeEnemyRun() { ChnageAnimationState(Enemy_States::Run); }

GLOOM_COMPONENT(EnemyAnimationController, eng::Component);
