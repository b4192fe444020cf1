#pragma once
// The engine system that advances animators, clip players and timelines in the animation phase,
// with scaled frame time (time scale 0 holds them). Components join when they first become active.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

class Animator;
class ClipPlayer;
class TimelinePlayer;

class AnimationSystem : public EngineSystem {
 public:
  void add(Animator& a);
  void add(ClipPlayer& p);
  void add(TimelinePlayer& t);
  void animation(World& w) override;
  // Advances everything by dt seconds (the animation phase passes the scaled frame time).
  void advance(float dt);
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ClipPlayer>> clips_;
  std::vector<Ref<TimelinePlayer>> timelines_;
};

}  // namespace eng
