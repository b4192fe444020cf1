/*
 * Ends the turn step when its object is first seen. The instruction, the log and the player's stop
 * happen at once, while the routine shows the target and hides the grandparent later.
 */
#include "hints/rotation_tutorial.h"

#include "hints/tutorial_common.h"

void RotationTutorial::reflect(eng::TypeBuilder<RotationTutorial>& t) {
  t.field("shouldEnableTarget", &RotationTutorial::shouldEnableTarget).field("target", &RotationTutorial::target);
}

void RotationTutorial::onBecameVisible() {
  if (fired_ || !gameObject().activeInHierarchy()) return;
  fired_ = true;
  startRoutine(EndOfStep());
  tutorial::advance(world());
  Constant::LogDesignEvent(tutorial::level() + ":Rotate:End");
  Constant::LogDesignEvent(tutorial::level() + ":Collection:Start");
  if (PlayerController* pc = tutorial::player(world())) pc->StopMovementAndRotation();
}

eng::Routine RotationTutorial::EndOfStep() {
  // Waiting lets the visibility callback finish before the hierarchy holding this component is
  // switched off.
  co_await eng::endOfFrame();
  if (shouldEnableTarget)
    if (eng::GameObject* t = target.get()) t->setActive(true);
  eng::Transform* parent = transform().parent();
  // Either ancestor may be missing; then nothing is hidden.
  eng::Transform* grand = parent ? parent->parent() : nullptr;
  if (grand) grand->gameObject().setActive(false);
}

GLOOM_COMPONENT(RotationTutorial, eng::Component);
