#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/timeline_player.h"

namespace eng {

void AnimationSystem::add(Animator& a) { animators_.emplace_back(a); }
void AnimationSystem::add(ClipPlayer& p) { clips_.emplace_back(p); }
void AnimationSystem::add(TimelinePlayer& t) { timelines_.emplace_back(t); }

void AnimationSystem::animation(World& w) { advance(w.time().deltaTime()); }

namespace {
// Advances the live, active members of a list (by index: a member's event may add members) and
// drops the destroyed ones.
template <class T>
void run(std::vector<Ref<T>>& list, float dt) {
  bool dead = false;
  for (size_t i = 0; i < list.size(); ++i) {
    T* c = list[i].get();
    if (!c) {
      dead = true;
      continue;
    }
    if (c->isActiveAndEnabled()) c->advance(dt);
  }
  if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r.alive(); });
}
}  // namespace

void AnimationSystem::advance(float dt) {
  run(animators_, dt);
  run(clips_, dt);
  run(timelines_, dt);
}

}  // namespace eng
