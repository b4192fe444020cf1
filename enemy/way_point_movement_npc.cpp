/*
 * Walks a guard round its stops in a cycle of two halves. MoveToNextPosition picks the next index,
 * switches that stop's trigger on and sends the navigation agent there; onTriggerEnter recognises
 * the arrival, switches the trigger off and starts Move, which waits and calls MoveToNextPosition
 * again. Both halves share nextLocation, the index of the stop being walked to or stood at.
 * Distract breaks the cycle by raising isDistracted, and redowayPointsMovementWithWait lowers it
 * and starts a new wait.
 */
#include "enemy/way_point_movement_npc.h"

#include "enemy/animation_controller.h"
#include "enemy/npc_controller.h"
#include "enemy/distract_target.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void WayPointMovementNPC::reflect(eng::TypeBuilder<WayPointMovementNPC>& t) {
  t.field("isDeactive", &WayPointMovementNPC::isDeactive)
      .field("isLoop", &WayPointMovementNPC::isLoop)
      .field("NPC_Obj", &WayPointMovementNPC::NPC_Obj)
      .field("wayPointsData", &WayPointMovementNPC::wayPointsData)
      .field("nextLocation", &WayPointMovementNPC::nextLocation)
      .field("isDistracted", &WayPointMovementNPC::isDistracted)
      .method("MoveToNextPosition", &WayPointMovementNPC::MoveToNextPosition)
      .method("redowayPointsMovementWithWait", &WayPointMovementNPC::redowayPointsMovementWithWait)
      .method("Deactivate", &WayPointMovementNPC::Deactivate);
}

// References that are already set are kept; only empty ones are looked up on the guard's own
// object.
void WayPointMovementNPC::onCreate() {
  if (!NavAgent) NavAgent = eng::Ref<eng::NavAgent>(getComponent<eng::NavAgent>());
  if (!npc_animationcontroller)
    npc_animationcontroller = eng::Ref<Animation_Controller>(getComponent<Animation_Controller>());
  if (!npc_controller) npc_controller = eng::Ref<NPC_Controller>(getComponent<NPC_Controller>());
}

void WayPointMovementNPC::onFirstFrame() {
  if (!distract_wayPoint) {
    auto& o = world().createObject(gameObject().name() + "CallPoint");
    auto& wp = o.addComponent<WayPointNPC>();
    // The field's default is 0, and Distract hands this speed to the agent.
    wp.Navmesh_speed = 2.0f;
    distract_wayPoint = eng::Ref<WayPointNPC>(wp);
  }
  if (!wayPointsData.empty()) Init(wayPointsData, true, 1.0f);
}

// A guard without a controller is never blocked. Only Distract asks this: Move looks at the stun
// alone, so an alert guard's patrol still moves on.
bool WayPointMovementNPC::blocked() const {
  const NPC_Controller* c = npc_controller.get();
  return c && (c->isAlert || c->stunned);
}

void WayPointMovementNPC::Init(const std::vector<eng::Ref<WayPointNPC>>& list, bool loop, float startDelay) {
  // onFirstFrame passes the member itself, which needs no copy. nextLocation is not reset here, so
  // a new list is entered at the index after the old one.
  if (&list != &wayPointsData) wayPointsData = list;
  isLoop = loop;
  startRoutine(Move(startDelay));
}

eng::Routine WayPointMovementNPC::Move(float delay) {
  // Each try waits the full delay again: with a delay of 2, a guard reactivated after 3 seconds
  // moves on at 4. A stun seen after a wait ends the routine for good, so another one has to be
  // started to move the guard again.
  for (;;) {
    co_await eng::wait(delay);
    const NPC_Controller* c = npc_controller.get();
    if (c && c->stunned) co_return;
    if (!isDeactive) break;
  }
  // A called guard stays where it was called to until its patrol is restarted.
  if (!isDistracted) MoveToNextPosition();
}

void WayPointMovementNPC::MoveToNextPosition() {
  const int count = static_cast<int>(wayPointsData.size());
  if (count == 0) return;
  // The initial -1 gives stop 0. With three stops, 2 gives 3, which wraps to 0 when looping;
  // otherwise the method returns and nextLocation stays at 2.
  int next = nextLocation < -1 ? 0 : nextLocation + 1;
  if (next >= count) {
    if (!isLoop) return;
    next = 0;
  }
  // Stored before the stop is checked, so calling again after a missing stop tries the one after
  // it.
  nextLocation = next;
  WayPointNPC* wp = wayPointsData[static_cast<size_t>(next)].get();
  if (!wp) {
    enemy::reportUnusable(*this, "wayPointsData[" + std::to_string(next) + "] is gone; it stands where it is");
    return;
  }
  // The last arrival here switched the trigger off; left off, the next lap would never notice the
  // guard arriving.
  wp->setTriggerEnabled(true);
  eng::NavAgent* agent = NavAgent.get();
  if (agent) agent->speed = wp->Navmesh_speed;
  if (Animation_Controller* a = npc_animationcontroller.get()) a->ChangeAnimationState(wp->Animation_toReach_WayPoint);
  // Undoes the turn to the previous stop's angles that onTriggerEnter made, so the model lines up
  // with its parent again while walking.
  if (eng::GameObject* m = NPC_Obj.get()) eng::tween::localRotateTo(m->transform(), {}, 0.2f);
  if (agent && agent->enabled()) agent->setDestination(wp->transform().position());
}

void WayPointMovementNPC::onTriggerEnter(eng::Component& other) {
  const int count = static_cast<int>(wayPointsData.size());
  if (nextLocation < 0 || nextLocation >= count) return;
  WayPointNPC* target = wayPointsData[static_cast<size_t>(nextLocation)].get();
  // Compared by game object, so it does not matter which component of the stop is reported.
  // Triggers of other stops passed on the way are ignored.
  if (!target || &target->gameObject() != &other.gameObject()) return;
  target->setTriggerEnabled(false);
  if (Animation_Controller* a = npc_animationcontroller.get()) a->ChangeAnimationState(target->Animation_OnReach_WayPoint);
  if (eng::GameObject* m = NPC_Obj.get()) eng::tween::rotateTo(m->transform(), target->transform().eulerAngles(), 1.0f);
  // With a single stop there is nowhere to go on to, so the guard keeps its arrival pose and no
  // wait is started.
  if (count == 1) return;
  startRoutine(Move(target->waitTime));
}

// Takes one step off nextLocation so that the restarted patrol returns to the interrupted stop:
// called on the way to stop 2, it holds 1, and the next move makes it 2 again.
void WayPointMovementNPC::Distract(eng::Vec3 point) {
  if (blocked()) return;
  WayPointNPC* wp = distract_wayPoint.get();
  if (!wp) return;
  wp->transform().setPosition(point);
  eng::NavAgent* agent = NavAgent.get();
  if (agent) agent->setDestination(point);
  // Stepping below the first stop would leave no stop to resume at.
  if (nextLocation > 0) --nextLocation;
  if (agent) agent->speed = wp->Navmesh_speed;
  if (Animation_Controller* a = npc_animationcontroller.get()) a->ChangeAnimationState(wp->Animation_toReach_WayPoint);
  // A Move that is already waiting finds this set when its wait ends and finishes without leading
  // the guard away from the point.
  isDistracted = true;
  if (eng::GameObject* m = NPC_Obj.get()) eng::tween::localRotateTo(m->transform(), {}, 0.2f);
}

void WayPointMovementNPC::redowayPointsMovementWithWait(float t) {
  // Move reads this flag after its wait and would end without a step if it were still set.
  isDistracted = false;
  eng::log::info("Value to time is " + eng::toText(t));
  startRoutine(Move(t));
}

GLOOM_COMPONENT(WayPointMovementNPC, eng::Component);
