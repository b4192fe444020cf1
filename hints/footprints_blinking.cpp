/*
 * A routine started on activation moves one highlight object from footprint to footprint and wraps
 * at the end. The references are looked up afresh on each step, and an empty entry costs one pause
 * without a move.
 */
#include "hints/footprints_blinking.h"

#include "engine/core/transform.h"

void FootprintsBlinking::reflect(eng::TypeBuilder<FootprintsBlinking>& t) {
  t.field("footprints", &FootprintsBlinking::footprints)
      .field("highlightedFootstep", &FootprintsBlinking::highlightedFootstep)
      .field("count", &FootprintsBlinking::count);
}

void FootprintsBlinking::onActivate() { startRoutine(Blink()); }

eng::Routine FootprintsBlinking::Blink() {
  size_t i = 0;
  for (;;) {
    // With three footprints the index runs 0, 1, 2, and 3 wraps to 0. An empty list is caught by
    // the size check below.
    if (i >= footprints.size()) i = 0;
    eng::GameObject* h = highlightedFootstep.get();
    eng::GameObject* f = i < footprints.size() ? footprints[i].get() : nullptr;
    if (h && f) {
      h->transform().setPositionAndRotation(f->transform().position(), f->transform().rotation());
      current_ = static_cast<int>(i);
    }
    ++i;
    // This wait stays outside the test above: a pass without it would loop forever and never give
    // control back.
    co_await eng::wait(0.2f);
  }
}

GLOOM_COMPONENT(FootprintsBlinking, eng::Component);
