#pragma once
// What the other characters' patrols (the dog, the walkers) share when they move on: which stop comes
// next, and sending the agent there at the stop's pace.

#include <vector>

#include "engine/core/object.h"

namespace eng {
class Animator;
class Component;
class NavAgent;
}  // namespace eng
class WayPoint;

namespace enemy {

// The stop a patrol of `count` stops walks to after `current`: a random one, or the next in the list.
// Past the last stop a looping patrol starts again at 0 and another stays where it is (-1); an index
// outside the list starts again at 0. -1 as well when there are no stops.
int nextStopIndex(int current, int count, bool random, bool loop);

// Moves a patrol on to its next stop (both of its indices) and switches that stop's trigger on. Null
// when it stays where it is: no stops, past the last of a patrol that does not loop, or a stop that is
// gone (said on the log for `patrol`).
WayPoint* advanceToNextStop(const eng::Component& patrol, const std::vector<eng::Ref<WayPoint>>& stops,
                            int& nextLocation, int& tempLocation, bool random, bool loop);

// Sends the agent to the stop at the stop's speed, the animator playing at the stop's pace for the way.
void walkAgentTo(eng::NavAgent& agent, eng::Animator* animator, const WayPoint& stop);

}  // namespace enemy
