/*
 * Walks a character along a list of stops in a cycle of moves and pauses. MoveToNextPosition picks
 * a stop and sends the nav agent there; entering the trigger of a listed stop halts the agent,
 * poses the character and starts Move, which waits out the pause and calls MoveToNextPosition
 * again. nextLocation is the link between the two halves, and Init sets the cycle going. When
 * there is no next stop, the cycle ends.
 */
#include "enemy/simple_movement.h"

#include "enemy/distract_target.h"
#include "enemy/patrol_stops.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void SimpleMovement::reflect(eng::TypeBuilder<SimpleMovement>& t) {
  t.field("isSelfInit", &SimpleMovement::isSelfInit)
      .field("isLoop", &SimpleMovement::isLoop)
      .field("moveRandomInWayPoints", &SimpleMovement::moveRandomInWayPoints)
      .field("nextLocation", &SimpleMovement::nextLocation)
      .field("animatorController", &SimpleMovement::animatorController)
      .field("Obj", &SimpleMovement::Obj)
      .field("wayPointsData", &SimpleMovement::wayPointsData)
      .method("MoveToNextPosition", &SimpleMovement::MoveToNextPosition);
}

void SimpleMovement::onCreate() {
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
  if (!animatorController) animatorController = eng::Ref<eng::Animator>(getComponent<eng::Animator>());
  if (isSelfInit) Init(wayPointsData, 0, isLoop, moveRandomInWayPoints);
}

void SimpleMovement::setState(int s) {
  if (eng::Animator* a = animatorController.get()) a->setInt("State", s);
}

void SimpleMovement::Init(const std::vector<eng::Ref<WayPoint>>& list, float startDelay, bool loop, bool random) {
  // On self-init the argument is this very member, so there is nothing to copy.
  if (&list != &wayPointsData) wayPointsData = list;
  isLoop = loop;
  moveRandomInWayPoints = random;
  // Created before it is active: the first move waits for the first frame.
  if (gameObject().activeInHierarchy()) startRoutine(Move(startDelay));
  else callLater("MoveToNextPosition", startDelay);
}

eng::Routine SimpleMovement::Move(float delay) {
  co_await eng::wait(delay);
  MoveToNextPosition();
}

// Waits out the 0.05 second turn begun in MoveToNextPosition, then brings the model's local
// rotation to zero, so that it lines up with its parent for the walk.
eng::Routine SimpleMovement::resetModel() {
  co_await eng::wait(0.05f);
  if (eng::GameObject* m = Obj.get()) eng::tween::localRotateTo(m->transform(), {}, 0.01f);
}

void SimpleMovement::MoveToNextPosition() {
  WayPoint* wp =
      enemy::advanceToNextStop(*this, wayPointsData, nextLocation, tempLocation, moveRandomInWayPoints, isLoop);
  if (!wp) return;  // no stop to go to: it stays where it is
  eng::NavAgent* agent = NavAgent.get();
  if (agent && agent->enabled()) {
    setState(static_cast<int>(wp->animationToReachWaypoint));
    enemy::walkAgentTo(*agent, animatorController.get(), *wp);
  }
  if (eng::GameObject* m = Obj.get()) {
    eng::tween::rotateTo(m->transform(), wp->transform().eulerAngles(), 0.05f);
    startRoutine(resetModel());
  }
}

// Compares objects by address, so a stop of another character does not match even if its settings
// are the same. Entries whose stop is gone are passed over.
bool SimpleMovement::inList(const eng::GameObject& o) const {
  for (const auto& w : wayPointsData)
    if (const WayPoint* p = w.get(); p && &p->gameObject() == &o) return true;
  return false;
}

void SimpleMovement::onTriggerEnter(eng::Component& other) {
  eng::GameObject& obj = other.gameObject();
  if (!obj.compareTag(Constant::TAG::WAY_POINT) || !inList(obj)) return;
  auto* entered = obj.getComponent<WayPoint>();
  if (entered) entered->setTriggerEnabled(false);
  const int count = static_cast<int>(wayPointsData.size());
  // The stop entered and the stop aimed for can differ. If stop 0 is entered while nextLocation is
  // 2, stop 0 loses its trigger, but the sound, pose, facing and pause are those of stop 2. An
  // index outside the list, such as the initial -1, ends the arrival here.
  if (nextLocation < 0 || nextLocation >= count) return;
  WayPoint* target = wayPointsData[static_cast<size_t>(nextLocation)].get();
  if (!target) return;
  if (eng::SoundSource* s = target->myAudioOnWayPointReach.get()) s->play();
  if (eng::NavAgent* agent = NavAgent.get()) agent->speed = 0;
  setState(static_cast<int>(target->animationToPlay));
  if (eng::GameObject* m = Obj.get()) eng::tween::rotateTo(m->transform(), target->transform().eulerAngles(), 0.05f);
  startRoutine(Move(target->waitTime));
}

GLOOM_COMPONENT(SimpleMovement, eng::Component);
