/*
 * Runs a guard's chase and stun on top of its waypoint patrol. Alert switches the patrol off and
 * starts chasePlayer, which follows the target until isAlert drops, a stun begins or the way grows
 * past escapeRange; that last case switches the patrol on again. A stun passes through Stunned,
 * NPC_Rehabilitation and Rehabilitation_2 on timers, with the speed and animation state saved at
 * the start for the later steps. While isAlert or stunned is set, taps and new alerts are ignored.
 */
#include "enemy/npc_controller.h"

#include "enemy/animation_controller.h"
#include "enemy/way_point_movement_npc.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "game/constant.h"
#include "game/sound_manager.h"

void NPC_Controller::reflect(eng::TypeBuilder<NPC_Controller>& t) {
  t.field("NavAgent", &NPC_Controller::NavAgent)
      .field("distanceForPlayerCatch", &NPC_Controller::distanceForPlayerCatch)
      .field("escapeRange", &NPC_Controller::escapeRange)
      .field("npcAnimationController", &NPC_Controller::npcAnimationController)
      .field("isAlert", &NPC_Controller::isAlert)
      .field("stunned", &NPC_Controller::stunned)
      .field("PocketObject", &NPC_Controller::PocketObject)
      .method("OnMouseDown", &NPC_Controller::OnMouseDown)
      .method("AlertAllGuards", &NPC_Controller::AlertAllGuards)
      .method("Alert", &NPC_Controller::Alert)
      .method("StopChasing", &NPC_Controller::StopChasing)
      .method("onPlayerEscapeTheRange", &NPC_Controller::onPlayerEscapeTheRange)
      .method("onLevelFailed", &NPC_Controller::onLevelFailed)
      .method("Stunned", &NPC_Controller::Stunned)
      .method("NPC_Rehabilitation", &NPC_Controller::NPC_Rehabilitation)
      .method("Rehabilitation_2", &NPC_Controller::Rehabilitation_2)
      .method("EnablePocketObj", &NPC_Controller::EnablePocketObj);
}

void NPC_Controller::onCreate() {
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
  if (!npcAnimationController)
    npcAnimationController = eng::Ref<Animation_Controller>(getComponent<Animation_Controller>());
}

void NPC_Controller::onFirstFrame() {
  wayPointMovement = eng::Ref<WayPointMovementNPC>(getComponent<WayPointMovementNPC>());
  soundMgr = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
}

void NPC_Controller::OnMouseDown() {
  if (isAlert || stunned) return;
  if (gameObject().compareTag("Penelope")) AlertAllGuards();
  // A parent means the object is still in the pocket. EnablePocketObj detaches it, so taps after
  // the drop queue nothing more.
  if (eng::GameObject* pocket = PocketObject.get())
    if (pocket->transform().parent()) callLater("EnablePocketObj", 3.0f);
}

void NPC_Controller::AlertAllGuards() {
  eng::GameObject* player = world().findWithTag(Constant::TAG::PLAYER);
  if (!player) return;
  // The position is read once, so the guards are sent to where the player stood at the tap and do
  // not follow. This is a distraction of their patrols; their isAlert stays as it was.
  const eng::Vec3 at = player->transform().position();
  for (eng::GameObject* g : world().findAllWithTag("NPC"))
    if (auto* patrol = g->getComponent<WayPointMovementNPC>()) patrol->Distract(at);
}

void NPC_Controller::Alert(eng::GameObject* target) {
  if (isAlert || stunned || !target) return;
  Target = eng::Ref<eng::GameObject>(*target);
  isAlert = true;
  if (WayPointMovementNPC* p = wayPointMovement.get()) p->setEnabled(false);
  // Keeps two chase routines from steering the same agent.
  if (!chasing_) startRoutine(chasePlayer());
}

eng::Routine NPC_Controller::chasePlayer() {
  chasing_ = true;
  struct Done {
    bool& b;
    ~Done() { b = false; }
  } done{chasing_};
  for (;;) {
    if (!isAlert || stunned) break;
    eng::NavAgent* agent = NavAgent.get();
    eng::GameObject* target = Target.get();
    if (!target) break;
    if (agent) agent->speed = 3;
    if (Animation_Controller* a = npcAnimationController.get()) a->ChangeAnimationState(ANIMATION_STATES::RUN);
    if (agent && agent->enabled()) agent->setDestination(target->transform().position());
    // Escape is judged by the agent's remaining distance, right after it is aimed at the target,
    // while the catch below uses the straight line between the two positions.
    if (agent && agent->enabled() && gameObject().activeInHierarchy() && agent->remainingDistance() > escapeRange) {
      startRoutine(escapeNextFrame());
      break;
    }
    eng::Vec3 to = target->transform().position() - transform().position();
    to.y = 0;
    // A target directly above or below leaves no horizontal direction, so the guard keeps its
    // rotation.
    if (to.length() > 1e-4f) {
      const eng::Quat want = eng::Quat::lookRotation(to, {0, 1, 0});
      transform().setRotation(eng::Quat::slerp(transform().rotation(), want, 0.2f * world().time().deltaTime()));
    }
    if (eng::Vec3::distance(transform().position(), target->transform().position()) <= distanceForPlayerCatch) {
      // This does not leave the loop at once; the check at its head ends it after the next wait.
      isAlert = false;
      eng::log::info("You Caught.....");
    }
    co_await eng::wait(0.2f);
  }
  co_await eng::wait(0.2f);
}

eng::Routine NPC_Controller::escapeNextFrame() {
  // The frame's delay keeps the return to patrol out of the chase loop that asked for it.
  co_await eng::nextFrame();
  onPlayerEscapeTheRange();
}

void NPC_Controller::onPlayerEscapeTheRange() {
  isAlert = false;
  Target = {};
  if (WayPointMovementNPC* p = wayPointMovement.get()) {
    p->setEnabled(true);
    p->redowayPointsMovementWithWait(2);
  }
  // Aiming the agent at its own position drops the route to the target.
  if (eng::NavAgent* agent = NavAgent.get()) agent->setDestination(transform().position());
}

void NPC_Controller::Stunned(float stunTime) {
  if (WayPointMovementNPC* p = wayPointMovement.get()) p->isDeactive = true;
  // The speed must be saved before it is set to 0 below, or Rehabilitation_2 would restore a
  // standstill.
  if (eng::NavAgent* agent = NavAgent.get()) NPC_rehabilate_NavAgentSpeed = agent->speed;
  if (Animation_Controller* a = npcAnimationController.get()) NPC_rehabilate_State = a->Curr_State;
  if (eng::NavAgent* agent = NavAgent.get()) agent->speed = 0;
  stunned = true;
  callLater("NPC_Rehabilitation", stunTime);
}

// Recovery comes in two steps: the animation returns first, and speed, taps and patrol four
// seconds later. After Stunned(5) the old animation is back at 5 s and the guard can move at 9 s.
void NPC_Controller::NPC_Rehabilitation() {
  if (Animation_Controller* a = npcAnimationController.get()) a->ChangeAnimationState(NPC_rehabilate_State);
  callLater("Rehabilitation_2", 4.0f);
}

void NPC_Controller::Rehabilitation_2() {
  const Animation_Controller* a = npcAnimationController.get();
  eng::log::info(eng::enumName(NPC_rehabilate_State) + " and " +
                 (a ? eng::enumName(a->Curr_State) : eng::enumName(NPC_rehabilate_State)));
  if (eng::NavAgent* agent = NavAgent.get()) agent->speed = NPC_rehabilate_NavAgentSpeed;
  stunned = false;
  if (WayPointMovementNPC* p = wayPointMovement.get()) p->isDeactive = false;
}

void NPC_Controller::EnablePocketObj() {
  eng::GameObject* pocket = PocketObject.get();
  if (!pocket) return;
  pocket->setActive(true);
  pocket->transform().setParent(nullptr, true);
}

GLOOM_COMPONENT(NPC_Controller, eng::Component);
