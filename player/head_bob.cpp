/*
 * Places the camera each late frame at its rest position plus an offset worked out from the
 * animator's state and progress. The rest position is captured once on the first frame, and
 * offsets are added to it rather than to the last position, so the bob cannot drift.
 */
#include "player/head_bob.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

GLOOM_COMPONENT(HeadBob, eng::Component);

void HeadBob::reflect(eng::TypeBuilder<HeadBob>& t) {
  t.field("animator", &HeadBob::animator)
      .field("walkHeight", &HeadBob::walkHeight)
      .field("runHeight", &HeadBob::runHeight)
      .field("sway", &HeadBob::sway);
}

void HeadBob::onFirstFrame() {
  if (!animator) animator = gameObject().getComponent<eng::Animator>();
  rest_ = transform().localPosition();
  haveRest_ = true;
}

// Walking with the default fields, cycle 0.25 gives (0.02, 0.04, 0) and cycle 0.75 gives (-0.02,
// 0.04, 0).
eng::Vec3 HeadBob::offsetFor(bool running, float cycle) const {
  // Two steps per cycle: the head rises twice and sways once to each side.
  const float a = cycle * 2.0f * eng::kPi;
  const float h = running ? runHeight : walkHeight;
  return {std::sin(a) * h * sway, std::fabs(std::sin(a)) * h, 0};
}

void HeadBob::onLateFrame() {
  if (!haveRest_) return;
  eng::Animator* a = animator.get();
  eng::Vec3 target = rest_;
  if (a && a->isActiveAndEnabled()) {
    const bool running = a->isInState("Run");
    target = rest_ + offsetFor(running, a->progress());
  }
  transform().setLocalPosition(target);
}
