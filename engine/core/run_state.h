#pragma once
// Run-time state that a copy does not take over.
//
// World::instantiate copies components with their copy constructors. A component keeps its fields
// (what scene data sets) as ordinary members, which the implicit copy constructor copies, and groups
// what it builds up while it runs (handles into engine systems, caches, timers, flags) in a struct
// it derives from through FreshOnCopy: the copy of that part is the struct's initial values. So a new
// field is copied without anyone listing it, and a new piece of state starts afresh.
//
//   struct AgentRun { int crowdIndex = -1; bool arrived = false; };
//   class Agent : public Component, private FreshOnCopy<AgentRun> { public: float speed = 1; ... };

namespace eng {

template <class State>
struct FreshOnCopy : State {
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) : State() {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
};

}  // namespace eng
