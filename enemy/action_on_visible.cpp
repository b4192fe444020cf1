/*
 * Runs an overridable action when the object becomes visible and can activate a target afterwards.
 */
#include "enemy/action_on_visible.h"

void ActionOnVisible::reflect(eng::TypeBuilder<ActionOnVisible>& t) {
  t.field("shouldEnableTarget", &ActionOnVisible::shouldEnableTarget)
      .field("target", &ActionOnVisible::target)
      .method("PerformAction", &ActionOnVisible::PerformAction);
}

void ActionOnVisible::onBecameVisible() {
  if (shouldEnableTarget) startRoutine(enableTargetAtEndOfFrame());
  PerformAction();
}

eng::Routine ActionOnVisible::enableTargetAtEndOfFrame() {
  co_await eng::endOfFrame();
  // The reference is read after the wait, so a target destroyed meanwhile is skipped.
  if (eng::GameObject* t = target.get()) t->setActive(true);
}

GLOOM_COMPONENT(ActionOnVisible, eng::Component);
