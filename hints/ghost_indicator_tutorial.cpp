/*
 * Activation sets the world's time scale to 0, and Done is the only place here that sets it back
 * to 1, so the overlay has to be closed through Done.
 */
#include "hints/ghost_indicator_tutorial.h"

#include "hints/tutorial_common.h"

void GhostIndicatorTutorial::reflect(eng::TypeBuilder<GhostIndicatorTutorial>& t) {
  t.method("Done", &GhostIndicatorTutorial::Done);
}

void GhostIndicatorTutorial::onActivate() { world().setTimeScale(0); }

void GhostIndicatorTutorial::Done() {
  Constant::LogDesignEvent(tutorial::level() + ":GhostIndicatorTutorial:End");
  world().setTimeScale(1);
  gameObject().setActive(false);
}

GLOOM_COMPONENT(GhostIndicatorTutorial, eng::Component);
