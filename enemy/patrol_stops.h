#pragma once
// What the other characters' patrols (the dog, the walkers) share when they move on: which stop comes
// next, and sending the agent there at the stop's pace.

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng
class WayPoint;

namespace enemy {

// The stop a patrol of `count` stops walks to after `current`: a random one, or the next in the list.
// Past the last stop a looping patrol starts again at 0 and another stays where it is (-1); an index
// outside the list starts again at 0. -1 as well when there are no stops.
int nextStopIndex(int current, int count, bool random, bool loop);

// Sends the agent to the stop at the stop's speed, the animator playing at the stop's pace for the way.
void walkAgentTo(eng::NavAgent& agent, eng::Animator* animator, const WayPoint& stop);

}  // namespace enemy
