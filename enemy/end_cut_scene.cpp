/*
 * Runs the chase that ends a level, as a routine started on activation, with two ways out. Coming
 * within reach queues LevelFail, while a weapon hit runs ShowDying, which stops the chase and
 * queues the camera change, the cinematic and the win. The two paths share shouldFollowPlayer,
 * which ends the routine, and isDie, which cancels a failure already queued.
 */
#include "enemy/end_cut_scene.h"

#include "enemy/scene_lookup.h"
#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "hints/witch_indicator_manager.h"
#include "hud/hud.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

void EndCutScene::reflect(eng::TypeBuilder<EndCutScene>& t) {
  t.field("targetCamera", &EndCutScene::targetCamera)
      .field("particleEffect", &EndCutScene::particleEffect)
      .field("cinematicChild", &EndCutScene::cinematicChild)
      .field("ghostModeChild", &EndCutScene::ghostModeChild)
      .field("playerLookPoint", &EndCutScene::playerLookPoint)
      .field("animatorController", &EndCutScene::animatorController)
      .field("navAgent", &EndCutScene::navAgent)
      .field("shouldFollowPlayer", &EndCutScene::shouldFollowPlayer)
      .field("isDie", &EndCutScene::isDie)
      .method("LevelFail", &EndCutScene::LevelFail)
      .method("ShowDying", &EndCutScene::ShowDying)
      .method("EnableCamera", &EndCutScene::EnableCamera)
      .method("EnableCinematic", &EndCutScene::EnableCinematic)
      .method("DisableCienmaticModeChild", &EndCutScene::DisableCienmaticModeChild)
      .method("EnableGhostModeChild", &EndCutScene::EnableGhostModeChild)
      .method("disableControl", &EndCutScene::disableControl);
}

void EndCutScene::setState(int s) {
  if (eng::Animator* a = animatorController.get()) a->setInt("State", s);
}

void EndCutScene::onActivate() {
  // The guidance indicator follows this chaser once that indicator is part of the build.
  if (eng::NavAgent* a = navAgent.get())
    if (auto* indicator = world().findObjectOfType<WitchIndicatorManager>())
      indicator->Enemy = eng::Ref<eng::GameObject>(a->gameObject());
  PlayerController* pc = world().findObjectOfType<PlayerController>();
  player = pc ? eng::Ref<eng::GameObject>(pc->gameObject()) : eng::Ref<eng::GameObject>();
  targetCamera = eng::Ref<eng::GameObject>(world().findWithTag("MainCamera"));
  shouldFollowPlayer = true;
  setState(2);
  startRoutine(Chase());
}

eng::Routine EndCutScene::Chase() {
  // The flag is tested before the speed is written, so the zero speed set by ShowDying is not
  // overwritten by a later pass.
  while (shouldFollowPlayer) {
    eng::NavAgent* agent = navAgent.get();
    eng::GameObject* p = player.get();
    // Losing the agent or the player ends the routine for good; only another activation starts a
    // new one.
    if (!agent || !p) co_return;
    agent->speed = 2.5f;
    // The destination is renewed on each pass, about every 0.2 s, because the player keeps moving.
    if (agent->enabled()) agent->setDestination(p->transform().position());
    eng::Transform& me = agent->transform();
    eng::Vec3 flat = p->transform().position() - me.position();
    // Height is dropped so the chaser turns without tilting towards a player above or below it.
    flat.y = 0;
    // A near-zero vector has no direction to look along, so the turn is skipped.
    if (flat.length() > 1e-5f)
      me.setRotation(eng::Quat::slerp(me.rotation(), eng::Quat::lookRotation(flat), time().deltaTime()));
    // Unlike the turn, the reach counts height: a player 1.5 away across the floor and 1.5 higher
    // is about 2.12 off and not yet caught.
    if (eng::Vec3::distance(me.position(), p->transform().position()) <= kReach) {
      callLater(&EndCutScene::LevelFail, 3.0f);
      agent->speed = 0;
      if (eng::Animator* a = animatorController.get()) a->speed = 0.2f;
      if (eng::GameObject* cam = world().findWithTag(Constant::TAG::PLAYER_CAM))
        eng::tween::lookAt(cam->transform(), me.position(), 1.0f);
      if (auto* pc = world().findObjectOfType<PlayerController>()) pc->StopMovementAndRotation();
      setState(11);
      shouldFollowPlayer = false;
      co_return;
    }
    co_await eng::wait(0.2f);
  }
}

void EndCutScene::LevelFail() {
  // A weapon hit during the 3 s between the catch and this call has set isDie, and the queued
  // failure then does nothing.
  if (isDie) return;
  // Undoes the slow motion of 0.2 set at the catch.
  if (eng::Animator* a = animatorController.get()) a->speed = 1;
  if (eng::NavAgent* agent = navAgent.get()) agent->setEnabled(false);
  if (HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD)) {
    hud->ShowHitOverlay();
    hud->LevelFailed(3);
  }
}

void EndCutScene::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag("Weapon")) ShowDying();
}

void EndCutScene::ShowDying() {
  isDie = true;
  // The hit may land during the slowed catch pose, so normal speed returns before the dying state
  // plays.
  if (eng::Animator* a = animatorController.get()) a->speed = 1;
  if (HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD)) {
    if (hud->ShowObjectivebtn) hud->ShowObjectivebtn->setActive(false);
    if (hud->HUDITems) hud->HUDITems->setActive(false);
    // Counted from the hit, the camera changes at 1 s, the effect starts at 2 s, the cinematic
    // child goes at 10 s, the ghost appears at 11 s and the win follows at 15 s. The win is queued
    // on the HUD, so without a HUD there is none.
    hud->callLater(&HUD::ShowLevelWin, 15.0f);
  }
  shouldFollowPlayer = false;
  if (eng::NavAgent* agent = navAgent.get()) agent->speed = 0;
  setState(7);
  callLater(&EndCutScene::EnableCamera, 1.0f);
  callLater(&EndCutScene::EnableCinematic, 2.0f);
}

void EndCutScene::EnableCamera() {
  if (auto* look = world().findObjectOfType<CameraFollowExample>()) look->gameObject().setActive(false);
  if (eng::GameObject* cam = targetCamera.get()) cam->setActive(true);
}

void EndCutScene::EnableCinematic() {
  eng::GameObject* fx = particleEffect.get();
  // The effect gates the rest: without it, neither child change is queued.
  if (!fx) return;
  fx->setActive(true);
  callLater(&EndCutScene::DisableCienmaticModeChild, 8.0f);
  callLater(&EndCutScene::EnableGhostModeChild, 9.0f);
}

void EndCutScene::DisableCienmaticModeChild() {
  if (eng::GameObject* c = cinematicChild.get()) c->setActive(false);
}

void EndCutScene::EnableGhostModeChild() {
  // Repeated here so the cinematic child is off before the ghost shows, even when this method is
  // called directly.
  DisableCienmaticModeChild();
  eng::GameObject* ghost = ghostModeChild.get();
  if (!ghost) return;
  if (eng::GameObject* cam = targetCamera.get()) {
    eng::Vec3 d = cam->transform().position() - ghost->transform().position();
    // Only the yaw is kept, so the ghost faces the camera upright. With a camera 4 away and 3
    // higher, the full rotation would tilt it by about 37 degrees.
    const float yaw = eng::Quat::lookRotation(d).eulerAngles().y;
    ghost->transform().setEulerAngles({0, yaw, 0});
  }
  ghost->setActive(true);
}

void EndCutScene::disableControl() {
  Controller3DExample* mover = nullptr;
  if (eng::GameObject* p = player.get()) mover = p->getComponent<Controller3DExample>();
  // player is filled on activation, so before that, or if it lacks the component, the world is
  // searched instead.
  if (!mover) mover = world().findObjectOfType<Controller3DExample>();
  if (mover) mover->isActive = false;
}

GLOOM_COMPONENT(EndCutScene, eng::Component);
