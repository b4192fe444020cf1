/*
 * Schedules a single spinnerOn call on the first frame, which switches the spinner object on; if
 * the reference is empty by then, the call does nothing.
 */
#include "game/level_ending_situation.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(LevelEndingSituation, eng::Component);

void LevelEndingSituation::reflect(eng::TypeBuilder<LevelEndingSituation>& t) {
  t.field("spinner", &LevelEndingSituation::spinner).method("spinnerOn", &LevelEndingSituation::spinnerOn);
}

void LevelEndingSituation::onFirstFrame() { callLater(&LevelEndingSituation::spinnerOn, 1.6f); }

void LevelEndingSituation::spinnerOn() {
  if (eng::GameObject* s = spinner.get()) s->setActive(true);
}
