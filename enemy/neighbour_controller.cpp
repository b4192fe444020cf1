/*
 * Runs one chase at a time from alert to catch or escape. Alert switches the patrol off and hands
 * the agent to the chasePlayer routine, which polls every 0.2 s and leaves through capture,
 * through onPlayerEscapeTheRange, or quietly once isAlert drops or isscared rises. Those two flags
 * are shared with other scripts, which can end a chase by changing them. An escape switches the
 * patrol back on, while a capture leaves it off and goes on to onLevelFailed.
 */
#include "enemy/neighbour_controller.h"

#include "enemy/alert_component.h"
#include "enemy/see_and_distract_enemy.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/line_of_sight.h"
#include "enemy/scene_lookup.h"
#include "enemy/way_point_movement.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "game/sound_manager.h"
#include "game/unbuilt_parts.h"
#include "hud/hud.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

namespace {
// The yaw that looks from `from` to `to` on the horizontal plane.
float yawTowards(eng::Vec3 from, eng::Vec3 to) {
  eng::Vec3 d = to - from;
  d.y = 0;
  // With the height removed, a target straight above or at the same point leaves no direction to
  // look in, so the yaw falls back to 0.
  if (d.length() < 1e-5f) return 0;
  return eng::Quat::lookRotation(d).eulerAngles().y;
}
}  // namespace

void NeighbourController::reflect(eng::TypeBuilder<NeighbourController>& t) {
  t.field("isscared", &NeighbourController::isscared)
      .field("myLineOfSight", &NeighbourController::myLineOfSight)
      .field("NavAgent", &NeighbourController::NavAgent)
      .field("Target", &NeighbourController::Target)
      .field("childRevivePosition", &NeighbourController::childRevivePosition)
      .field("childRevivePosition2", &NeighbourController::childRevivePosition2)
      .field("AnimationController", &NeighbourController::AnimationController)
      .field("isAlert", &NeighbourController::isAlert)
      .field("playerCam", &NeighbourController::playerCam)
      .field("alert", &NeighbourController::alert)
      .field("escapeRange", &NeighbourController::escapeRange)
      .field("stunned", &NeighbourController::stunned)
      .field("chaseDialogue", &NeighbourController::chaseDialogue)
      .field("angerSound", &NeighbourController::angerSound)
      .method("onPlayerEscapeTheRange", &NeighbourController::onPlayerEscapeTheRange)
      .method("onLevelFailed", &NeighbourController::onLevelFailed)
      .method("ResetChildPosition", &NeighbourController::ResetChildPosition);
}

void NeighbourController::onFirstFrame() {
  isscared = false;
  // Collected once, so capture silences the objects that carried the tag on the first frame and
  // not ones tagged later.
  BGsound.clear();
  for (eng::GameObject* o : world().findAllWithTag("BGsound")) BGsound.emplace_back(*o);
  // A reference set in the scene wins; the component on the same object only fills an empty one.
  if (!AnimationController)
    AnimationController = eng::Ref<EnemyAnimationController>(getComponent<EnemyAnimationController>());
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
}

WayPointMovement* NeighbourController::patrol() const { return getComponent<WayPointMovement>(); }

void NeighbourController::setState(int s) {
  if (EnemyAnimationController* a = AnimationController.get()) a->ChnageAnimationState(static_cast<Enemy_States>(s));
}

void NeighbourController::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::DOOR)) return;
  // The door sound goes through the game's sound manager when the scene has one.
  if (SoundManager* sounds = world().findObjectOfType<SoundManager>()) sounds->PlaySoundFrom(static_cast<int>(SoundManager::SoundEfect::DOOR_OPEN), transform().position());
}

void NeighbourController::Alert(eng::GameObject* target) {
  // A second alert during a chase is dropped, so it cannot swap the target or start the scream
  // again.
  if (isAlert || !target) return;
  Target = eng::Ref<eng::GameObject>(*target);
  isAlert = true;
  if (WayPointMovement* p = patrol()) p->setEnabled(false);
  eng::NavAgent* agent = NavAgent.get();
  // The destination is set before the scream, so if the first pass of the chase cannot see the
  // player, the agent still runs to where the target stood at the alert.
  if (agent) agent->setDestination(target->transform().position());
  OnAlert.raise();
  eng::tween::rotateTo(transform(), {0, yawTowards(transform().position(), target->transform().position()), 0}, 0.2f);
  setState(static_cast<int>(Enemy_States::Scream));
  // Zero speed holds the agent on the spot during the scream; chasePlayer sets kRunSpeed on its
  // first pass.
  if (agent) agent->speed = 0;
  startRoutine(chasePlayer(1.0f));
}

eng::Routine NeighbourController::chasePlayer(float waitBeforeChase) {
  chasing_ = true;
  // The destructor lowers chasing_ on whichever way the routine ends, so the flag covers the
  // scream, the loop and the last wait.
  struct Done {
    bool& b;
    ~Done() { b = false; }
  } done{chasing_};
  co_await eng::wait(waitBeforeChase);
  setState(static_cast<int>(Enemy_States::Run));
  for (;;) {
    // Checked after each wait, because the alert can be withdrawn or a scare can begin while the
    // routine sleeps.
    if (!isAlert || isscared) break;
    eng::NavAgent* agent = NavAgent.get();
    eng::GameObject* target = Target.get();
    if (agent) agent->speed = kRunSpeed;
    LineOfSight* sight = myLineOfSight.get();
    // The destination follows the target only while it is seen. Once sight is lost it stays at the
    // last seen position, which is what the remainingDistance test below measures against.
    if (agent && agent->enabled() && sight && sight->canSeePlayer(target)) {
      if (WayPointMovement* p = patrol()) p->StopEncounterCode();
      if (auto* see = world().findObjectOfType<SeeAndDistractEnemy>()) see->StopDistractCode();
      agent->setDestination(target->transform().position());
    }
    // The catch has to be tested before the arrival. With the player 0.8 away and the destination
    // at their feet, both tests hold, and this order makes it a catch and not an escape.
    if (target && eng::Vec3::distance(transform().position(), target->transform().position()) <= kCaptureDistance) {
      capture();
      break;
    }
    if (agent && agent->remainingDistance() < 1.0f) {
      onPlayerEscapeTheRange();
      break;
    }
    co_await eng::wait(kChaseStep);
  }
  co_await eng::wait(kChaseStep);
}

void NeighbourController::capture() {
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->StopMovementAndRotation();
  if (EnemyAnimationController* a = AnimationController.get()) a->OnAlert();
  setState(static_cast<int>(Constant::CurrLevel == 2 ? Enemy_States::Kick : Enemy_States::Attack));
  if (AlertComponent* a = alert.get())
    if (eng::GameObject* s = a->detectionSound.get()) s->setActive(false);
  if (eng::SoundSource* s = chaseDialogue.get()) s->play();
  if (eng::GameObject* target = Target.get())
    eng::tween::rotateTo(transform(), {0, yawTowards(transform().position(), target->transform().position()), 0},
                         0.1f);
  if (myLineOfSight && myLineOfSight->isMom) {
    eng::GameObject* cam = world().findWithTag("MainCamera");
    eng::GameObject* head = world().findWithTag("MomHead");
    if (cam && head) eng::tween::lookAt(cam->transform(), head->transform().position(), 0.3f);
  }
  for (auto& bg : BGsound)
    if (eng::GameObject* o = bg.get()) o->setActive(false);
  // Lowered before the level fails, so the chase counts as over for anything that reads the flag
  // from here on.
  isAlert = false;
  HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD);
  // A level already won is not turned into a failure. Without a HUD the failure still runs, since
  // it also stops the agent and the player.
  if (!hud || !hud->isLevelWon) onLevelFailed();
}

void NeighbourController::onLevelFailed() {
  if (stunned) return;
  // The agent stays off until ResetChildPosition enables it again.
  if (eng::NavAgent* agent = NavAgent.get()) agent->setEnabled(false);
  if (eng::GameObject* cam = playerCam.get()) {
    const eng::Vec3 e = transform().eulerAngles();
    // Only the yaw changes; pitch and roll keep their current values.
    transform().setEulerAngles({e.x, yawTowards(transform().position(), cam->transform().position()), e.z});
  }
  if (HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD)) {
    hud->callLater(&HUD::ShowHitOverlay, 1.2f);
    hud->LevelFailed(3);
  }
  Controller3DExample* mover = nullptr;
  if (eng::GameObject* t = Target.get()) mover = t->getComponent<Controller3DExample>();
  // The scene-wide search covers an empty Target, as after an escape, and a target without the
  // component.
  if (!mover) mover = world().findObjectOfType<Controller3DExample>();
  if (mover) mover->isActive = false;
}

void NeighbourController::onPlayerEscapeTheRange() {
  eng::log::info("WRONG Calling");
  isAlert = false;
  if (AlertComponent* a = alert.get())
    if (eng::GameObject* s = a->detectionSound.get()) s->setActive(false);
  Target = {};
  if (eng::NavAgent* agent = NavAgent.get()) {
    // Undoes the chase's run speed of 1.9 before the patrol takes the agent back.
    agent->speed = 1.5f;
    agent->stoppingDistance = 0.5f;
  }
  setState(static_cast<int>(Enemy_States::Walk));
  if (WayPointMovement* p = patrol()) {
    // The indices and isDistracted are reset before the restart call, so that it works from the
    // fresh values.
    p->tempLocation = p->nextLocation = -1;
    p->setEnabled(true);
    p->isDistracted = false;
    p->redowayPointsMovementWithoutWait();
  }
}

void NeighbourController::ResetChildPosition() {
  // Levels up to 9 use the first revive point, and 10 onwards the second.
  eng::GameObject* at = (Constant::CurrLevel > 9 ? childRevivePosition2 : childRevivePosition).get();
  eng::NavAgent* agent = NavAgent.get();
  // The move comes before the agent is enabled, so an agent switched off by onLevelFailed wakes up
  // at the new place. With no revive point it is enabled where it stands.
  if (at) transform().setPosition(at->transform().position());
  if (agent) {
    agent->setEnabled(true);
    agent->stoppingDistance = 0;
  }
}

GLOOM_COMPONENT(NeighbourController, eng::Component);
