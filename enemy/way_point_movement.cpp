/*
 * Drives the enemy's patrol and what interrupts it. A move picks a stop, switches on its trigger
 * and sends the nav agent there; onTriggerEnter answers with a pause and the next move. A
 * distraction replaces the destination and sets isDistracted, which holds back any waiting Move,
 * and the timed encounter uses the same path to send the enemy to the player. While
 * NeighbourController reports an alert, delayed moves, arrivals and distractions are refused. Init
 * sets the list, the first move and the encounter timer going.
 */
#include "enemy/way_point_movement.h"

#include "enemy/enemy_animation_controller.h"
#include "enemy/neighbour_controller.h"
#include "enemy/see_and_distract_enemy.h"
#include "engine/core/statics.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "enemy/scene_lookup.h"
#include "game/level_data.h"
#include "game/unbuilt_parts.h"

void WayPointMovement::reflect(eng::TypeBuilder<WayPointMovement>& t) {
  t.field("isDeactive", &WayPointMovement::isDeactive)
      .field("isSelfInit", &WayPointMovement::isSelfInit)
      .field("isLoop", &WayPointMovement::isLoop)
      .field("moveRandomInWayPoints", &WayPointMovement::moveRandomInWayPoints)
      .field("nextLocation", &WayPointMovement::nextLocation)
      .field("tempLocation", &WayPointMovement::tempLocation)
      .field("Obj", &WayPointMovement::Obj)
      .field("wayPointsData", &WayPointMovement::wayPointsData)
      .field("isDistracted", &WayPointMovement::isDistracted)
      .field("GhostMode", &WayPointMovement::GhostMode)
      .field("SimpleMode", &WayPointMovement::SimpleMode)
      .field("DieMode", &WayPointMovement::DieMode)
      .field("isEncountered", &WayPointMovement::isEncountered)
      .field("enemyInteractionTime", &WayPointMovement::enemyInteractionTime)
      .method("MoveToNextPosition", &WayPointMovement::MoveToNextPosition)
      .method("StartEncounterWithPlayer", &WayPointMovement::StartEncounterWithPlayer)
      .method("SetEnemyEncounterTime", &WayPointMovement::SetEnemyEncounterTime)
      .method("StopEncounterCode", &WayPointMovement::StopEncounterCode)
      .method("ResetEncounterValue", &WayPointMovement::ResetEncounterValue)
      .method("redowayPointsMovement", static_cast<void (WayPointMovement::*)()>(&WayPointMovement::redowayPointsMovement))
      .method("redowayPointsMovementWithoutWait", &WayPointMovement::redowayPointsMovementWithoutWait)
      .method("Deactivate", &WayPointMovement::Deactivate)
      .method("RedirectPathTo", &WayPointMovement::RedirectPathTo);
}

void WayPointMovement::onCreate() {
  if (!neighbourController) neighbourController = eng::Ref<NeighbourController>(getComponent<NeighbourController>());
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
}

void WayPointMovement::onFirstFrame() {
  getReady = false;
  playerObject = eng::Ref<eng::GameObject>(world().findWithTag(Constant::TAG::PLAYER));
  // Keeps the configured nextLocation, walks the list in order and queues the encounter for 5
  // seconds from now.
  if (isSelfInit) Init(wayPointsData, 0, false, false, false, 5);
}

bool WayPointMovement::alert() const {
  const NeighbourController* n = neighbourController.get();
  return n && n->isAlert;
}

// Null stands both for an index outside the list and for a stop that is gone, so callers need only
// one test.
WayPoint* WayPointMovement::at(int i) const {
  if (i < 0 || i >= static_cast<int>(wayPointsData.size())) return nullptr;
  return wayPointsData[static_cast<size_t>(i)].get();
}

void WayPointMovement::setAnimation(Enemy_States s) {
  if (auto* anim = getComponent<EnemyAnimationController>()) anim->ChnageAnimationState(s);
}

void WayPointMovement::Init(const std::vector<eng::Ref<WayPoint>>& path, float startDelay, bool loop, bool random,
                            bool resetNextLocation, int encounterTime) {
  if (resetNextLocation) nextLocation = -1;
  enemyInteractionTime = encounterTime;
  isLoop = loop;
  Constant::EncounterTime = encounterTime;
  // The patrol and the level record share one list: find the record that owns `path`.
  sharedPath_ = nullptr;
  // The match below is by address, not by content: a caller passing a copy of a level's list gets
  // no shared path. The holder is kept beside the raw pointer so that RedirectPath can tell
  // whether the record still exists before it writes through it.
  sharedPathHolder_ = {};
  for (LevelData* level : world().findObjectsOfType<LevelData>()) {
    if (&level->ChildlevelWayPoints == &path) {
      sharedPath_ = &level->ChildlevelWayPoints;
      sharedPathHolder_ = eng::Ref<eng::Component>(*level);
    }
  }
  if (&path != &wayPointsData) wayPointsData = path;
  moveRandomInWayPoints = random;
  startMove(startDelay);
  isEncountered = false;
  callLater(&WayPointMovement::StartEncounterWithPlayer, static_cast<float>(encounterTime));
}

void WayPointMovement::startMove(float delay) { startRoutine(Move(delay)); }

eng::Routine WayPointMovement::Move(float delay) {
  // The count is lowered by the destructor of done, so it also comes right when the routine is
  // destroyed during the wait and never reaches its last line.
  ++pendingMoves_;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{pendingMoves_};
  co_await eng::wait(delay);
  // Tested after the wait because things can change during it. If a stop has a pause of 5 seconds
  // and a noise comes at second 3, isDistracted is set by second 5 and this move is dropped; the
  // end of the distraction starts a new one.
  if (!isDistracted && !isDeactive && !alert()) MoveToNextPosition();
}

void WayPointMovement::MoveToNextPosition() {
  const int count = static_cast<int>(wayPointsData.size());
  if (count == 0) return;
  int next;
  // In order, three stops give -1 to 0, 0 to 1, 1 to 2 and 2 back to 0. A random pick is not
  // compared with the current stop.
  if (moveRandomInWayPoints) {
    next = eng::random().range(0, count);
  } else {
    // Wraps after the last stop whatever the loop flag; an index outside the list (a distraction
    // before the first move, a shorter list) starts again at 0 as well.
    next = (nextLocation < -1 || nextLocation >= count - 1) ? 0 : nextLocation + 1;
  }
  nextLocation = tempLocation = next;
  WayPoint* wp = at(next);
  // Switched on before the agent sets off, since entering this trigger is how the arrival is
  // noticed.
  if (wp) wp->setTriggerEnabled(true);
  eng::NavAgent* agent = NavAgent.get();
  if (wp && agent && agent->enabled()) {
    agent->speed = wp->navAgentSpeed;
    if (auto* anim = getComponent<EnemyAnimationController>())
      if (eng::Animator* a = anim->animatorController.get()) a->speed = wp->animationSpeedToReachWaypoint;
    setAnimation(wp->animationToReachWaypoint);
    agent->setDestination(wp->transform().position());
  }
  if (wp) lookAtTarget(wp->transform().eulerAngles(), 0.01f, false);
  OnMoveStart.raise();
}

void WayPointMovement::onTriggerEnter(eng::Component& other) {
  eng::GameObject& obj = other.gameObject();
  if (!obj.compareTag(Constant::TAG::WAY_POINT)) return;
  // The dog's, the guards' and the walkers' stops are tagged the same: only Gloomling's own count.
  bool own = false;
  for (const auto& wp : wayPointsData)
    if (const WayPoint* w = wp.get(); w && &w->gameObject() == &obj) own = true;
  if (!own) return;
  const int count = static_cast<int>(wayPointsData.size());
  if (nextLocation >= count || alert()) return;
  if (auto* entered = obj.getComponent<WayPoint>()) entered->setTriggerEnabled(false);
  else other.setEnabled(false);

  // An arrival while distracted raises no event and leaves speed and mode alone. Clearing the flag
  // matters: the Move started below would otherwise refuse to go on after its pause.
  if (OnWayPointReached.empty() || isDistracted) {
    isDistracted = false;
  } else {
    const WayPoint* entered = obj.getComponent<WayPoint>();
    const bool ghost = entered && entered->IsGhostMode;
    // Speed and model change before the event goes out, so its listeners find the enemy already in
    // the mode of the stop it entered. SimpleMode and GhostMode get opposite values, so one shows
    // while the other is hidden.
    if (eng::NavAgent* agent = NavAgent.get()) agent->speed = ghost ? 3.5f : 1.5f;
    if (SimpleMode) SimpleMode->setActive(!ghost);
    if (GhostMode) GhostMode->setActive(ghost);
    OnWayPointReached.raise();
  }
  // Facing and pause come from the stop at nextLocation, which need not be the one entered.
  if (WayPoint* target = at(nextLocation)) {
    lookAtTarget(target->transform().eulerAngles(), 0.01f, false);
    startMove(target->waitTime);
  }
}

void WayPointMovement::lookAtTarget(eng::Vec3 euler, float time, bool local) {
  eng::GameObject* model = Obj.get();
  if (!model) return;
  if (local) eng::tween::localRotateTo(model->transform(), euler, time);
  else eng::tween::rotateTo(model->transform(), euler, time);
}

void WayPointMovement::Distract(eng::Vec3 point, Enemy_States state, float speed) {
  // A chase or a capture owns Gloomling: a noise then must not pull it off the player (the chase
  // restarts the patrol when it ends).
  if (alert() || !enabled()) {
    eng::log::info("Level " + std::to_string(Constant::CurrLevel) + ": " + gameObject().name() +
                   " is chasing; distraction ignored");
    return;
  }
  eng::NavAgent* agent = NavAgent.get();
  if (agent) agent->setDestination(point);
  // Step back so the stop Gloomling was heading for (or posing at) comes again when it resumes;
  // before the first move there is nothing to step back from.
  if (nextLocation > 0) --nextLocation;
  // With the triggers off, crossing a stop on the way to the point does not count as an arrival
  // and cannot start a move that would lead the enemy away from it.
  for (auto& wp : wayPointsData)
    if (WayPoint* w = wp.get()) w->setTriggerEnabled(false);
  // Has to be set anew, as the enemy may be standing with speed 0 after an earlier halt.
  if (agent) agent->speed = speed;
  setAnimation(state);
  isDistracted = true;
  // Undoes the facing taken for a stop, so the model lines up with its parent while it walks.
  if (eng::GameObject* model = Obj.get()) eng::tween::localRotateTo(model->transform(), eng::Vec3{}, 0.3f);
}

// Clears the way first: a leftover tracking routine would end the new distraction by its own
// clock. cancelCalls also drops a queued encounter, and nothing here queues another.
void WayPointMovement::DistractWithTrack(eng::Vec3 point) {
  cancelCalls();
  stopAllRoutines();
  tracking_ = false;
  Distract(point, Enemy_States::Walk, 1.0f);
  startRoutine(TrackEnemyDistract());
}

// Polls for arrival because the point is not a stop and has no trigger to enter. It counts as
// reached with less than 1 unit of path left; during an alert the loop just keeps waiting.
eng::Routine WayPointMovement::TrackEnemyDistract() {
  tracking_ = true;
  struct Done {
    bool& b;
    ~Done() { b = false; }
  } done{tracking_};
  for (;;) {
    co_await eng::wait(0.5f);
    eng::NavAgent* agent = NavAgent.get();
    if (agent && agent->isOnMesh() && agent->remainingDistance() < 1.0f && !alert()) break;
  }
  // Switches the player's view volume back on, which has been off if a sighting led here.
  if (auto* see = world().findObjectOfType<SeeAndDistractEnemy>()) see->ResetValues();
  if (eng::NavAgent* agent = NavAgent.get()) agent->speed = 0;
  setAnimation(Enemy_States::IDLE);
  // Must be cleared before the five seconds are up, or the Move queued next would refuse to resume
  // the patrol.
  isDistracted = false;
  startMove(5.0f);
  isEncountered = false;
}

void WayPointMovement::StartEncounterWithPlayer() {
  if (isEncountered || alert()) return;
  eng::log::info("ENCOUNTERED");
  eng::log::warning("Encounter Started Enemy Is coming.");
  isEncountered = true;
  eng::GameObject* player = playerObject.get();
  if (!player) player = world().findWithTag(Constant::TAG::PLAYER);
  // The position is taken once, so the enemy walks to where the player stood at this moment and
  // does not follow later steps.
  if (player) DistractWithTrack(player->transform().position());
}

void WayPointMovement::SetEnemyEncounterTime(int t) {
  enemyInteractionTime = t;
  Constant::EncounterTime = t;
  // Cancelled first so that the old countdown cannot fire as well. The new time counts from now:
  // 30 set 20 seconds into an earlier countdown brings the encounter at second 50.
  cancelCalls();
  callLater(&WayPointMovement::StartEncounterWithPlayer, static_cast<float>(t));
}

// Stopping the routines ends a waiting Move too, so the caller has to start the next move.
// isDistracted and isEncountered keep their values.
void WayPointMovement::StopEncounterCode() {
  cancelCalls();
  stopAllRoutines();
}

// The event goes out at once, five seconds ahead of the move, so listeners are told of an arrival
// although no trigger was entered.
void WayPointMovement::redowayPointsMovement() {
  startMove(5.0f);
  OnWayPointReached.raise();
}

void WayPointMovement::redowayPointsMovement(float delay) { startMove(delay); }

void WayPointMovement::redowayPointsMovementWithoutWait() { startMove(0); }

void WayPointMovement::RedirectPath(WayPoint* waypoint) {
  // A redirect to nothing would leave a patrol of empty stops and Gloomling rooted: keep the patrol.
  if (!waypoint) {
    eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": redirect of " + gameObject().name() +
                    " names no waypoint; the patrol is kept");
    return;
  }
  const eng::Ref<WayPoint> ref(*waypoint);
  // Each entry is overwritten instead of the list being cut to one, so that any index, in order or
  // random, leads to the spot: stops A, B, C redirected to D become D, D, D.
  for (auto& wp : wayPointsData) wp = ref;
  // The level's own list is changed as well, so a later Init from it still leads to the spot.
  // sharedPath_ points into that record and may be used only while the holder shows it exists.
  if (sharedPath_ && sharedPathHolder_)
    for (auto& wp : *sharedPath_) wp = ref;
  // An empty patrol (a level without stops) gets the spot as its one stop.
  if (wayPointsData.empty()) wayPointsData.push_back(ref);
  // Mid-chase the list is rewritten but the chase keeps Gloomling; its end restarts the patrol,
  // which then leads to the spot.
  if (alert() || !enabled()) return;
  setAnimation(Enemy_States::Walk);
  MoveToNextPosition();
}

// A missing target and one without a WayPoint both arrive as null, which RedirectPath logs while
// it keeps the patrol.
void WayPointMovement::RedirectPathTo(eng::GameObject* target) {
  RedirectPath(target ? target->getComponent<WayPoint>() : nullptr);
}

GLOOM_COMPONENT(WayPointMovement, eng::Component);
GLOOM_STATIC(WayPointMovement, getReady);
