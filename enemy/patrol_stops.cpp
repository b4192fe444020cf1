/*
 * Chooses a patrol's next waypoint and sends its agent there. advanceToNextStop turns the number
 * from nextStopIndex into a waypoint and updates the caller's indices; walkAgentTo takes such a
 * waypoint.
 */
#include "enemy/patrol_stops.h"

#include <string>

#include "enemy/distract_target.h"
#include "enemy/way_point.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"

namespace enemy {

int nextStopIndex(int current, int count, bool random, bool loop) {
  if (count <= 0) return -1;
  // A random pick ignores loop and can name the current stop again.
  if (random) return eng::random().range(0, count);
  const int next = current + 1;
  if (next >= count && !loop) return -1;
  // With four stops, 3 leads to 4, which wraps to 0; a current of -1 gives 0, the first stop.
  return (next >= count || next < 0) ? 0 : next;
}

WayPoint* advanceToNextStop(const eng::Component& patrol, const std::vector<eng::Ref<WayPoint>>& stops,
                            int& nextLocation, int& tempLocation, bool random, bool loop) {
  const int next = nextStopIndex(nextLocation, static_cast<int>(stops.size()), random, loop);
  if (next < 0) return nullptr;
  // The indices move even when the stop proves to be gone, so a later call in list order goes on
  // past it.
  nextLocation = tempLocation = next;
  WayPoint* wp = stops[static_cast<size_t>(next)].get();
  if (!wp) {
    reportUnusable(patrol, "wayPointsData[" + std::to_string(next) + "] is gone; it stands where it is");
    return nullptr;
  }
  wp->setTriggerEnabled(true);
  return wp;
}

void walkAgentTo(eng::NavAgent& agent, eng::Animator* animator, const WayPoint& stop) {
  agent.speed = stop.navAgentSpeed;
  if (animator) animator->speed = stop.animationSpeedToReachWaypoint;
  agent.setDestination(stop.transform().position());
}

}  // namespace enemy
