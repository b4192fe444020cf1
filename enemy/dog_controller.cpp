/*
 * Walks the dog round its list of stops in a cycle: a delayed Move sends the agent to the next
 * stop, and entering a listed stop's trigger halts it, poses it and queues the next Move.
 * nextLocation links the two halves, since arrival reads pose, heading and wait from that entry.
 * The lure and alert flags hold the dog by making a finished wait do nothing, so a fresh call such
 * as redowayPointsMovement has to set it going again.
 */
#include "enemy/dog_controller.h"

#include "enemy/distract_target.h"
#include "enemy/patrol_stops.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void DogController::reflect(eng::TypeBuilder<DogController>& t) {
  t.field("isLoop", &DogController::isLoop)
      .field("isDistracted", &DogController::isDistracted)
      .field("isAlert", &DogController::isAlert)
      .field("moveRandomInWayPoints", &DogController::moveRandomInWayPoints)
      .field("nextLocation", &DogController::nextLocation)
      .field("dogAnimator", &DogController::dogAnimator)
      .field("wayPointsData", &DogController::wayPointsData)
      .field("enemyInteractionTime", &DogController::enemyInteractionTime)
      .method("Init", &DogController::Init)
      .method("MoveToNextPosition", &DogController::MoveToNextPosition)
      .method("redowayPointsMovement", &DogController::redowayPointsMovement);
}

void DogController::onCreate() {
  // NavAgent is not a reflected field, so it is filled here; the animator is looked up only if the
  // level data left it empty.
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
  if (!dogAnimator) dogAnimator = eng::Ref<eng::Animator>(getComponent<eng::Animator>());
}

void DogController::onActivate() { Init(0); }

void DogController::setState(int s) {
  if (eng::Animator* a = dogAnimator.get()) a->setInt("State", s);
}

void DogController::Init(float startDelay) { startRoutine(Move(startDelay)); }

void DogController::redowayPointsMovement(float delay) { startRoutine(Move(delay)); }

eng::Routine DogController::Move(float delay) {
  co_await eng::wait(delay);
  // The flags are read after the wait, not before: with a wait of 5 s, a lure set at 3 s still
  // keeps the dog in place.
  if (!isDistracted && !isAlert) MoveToNextPosition();
}

void DogController::MoveToNextPosition() {
  WayPoint* wp =
      enemy::advanceToNextStop(*this, wayPointsData, nextLocation, tempLocation, moveRandomInWayPoints, isLoop);
  if (!wp) return;  // no stop to go to: it stays where it is
  eng::NavAgent* agent = NavAgent.get();
  if (agent && agent->enabled()) {
    setState(static_cast<int>(wp->animationToReachWaypoint));
    enemy::walkAgentTo(*agent, dogAnimator.get(), *wp);
  }
}

int DogController::indexOf(const eng::GameObject& o) const {
  // Empty entries are skipped but still counted, so the result stays a valid index into the list.
  for (size_t i = 0; i < wayPointsData.size(); ++i)
    if (const WayPoint* w = wayPointsData[i].get(); w && &w->gameObject() == &o) return static_cast<int>(i);
  return -1;
}

void DogController::onTriggerEnter(eng::Component& other) {
  eng::GameObject& obj = other.gameObject();
  if (!obj.compareTag(Constant::TAG::WAY_POINT) || indexOf(obj) < 0) return;
  auto* entered = obj.getComponent<WayPoint>();
  const int count = static_cast<int>(wayPointsData.size());
  // No stop has been chosen yet, so this volume is switched off without counting as an arrival.
  if (nextLocation < 0) {
    if (entered) entered->setTriggerEnabled(false);
    return;
  }
  if (nextLocation >= count || isAlert) return;
  if (entered) entered->setTriggerEnabled(false);
  WayPoint* target = wayPointsData[static_cast<size_t>(nextLocation)].get();
  if (!target) return;
  if (eng::NavAgent* agent = NavAgent.get()) agent->speed = 0;
  setState(static_cast<int>(target->animationToPlay));
  const eng::Vec3 e = target->transform().eulerAngles();
  eng::log::info("Rotation Angle is " + eng::toText(e));
  // At 0.01 s the turn is practically a snap to the stop's heading.
  eng::tween::localRotateTo(transform(), e, 0.01f);
  startRoutine(Move(target->waitTime));
}

GLOOM_COMPONENT(DogController, eng::Component);
