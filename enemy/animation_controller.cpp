/*
 * Passes states and triggers on to the linked animator, if there is one.
 */
#include "enemy/animation_controller.h"


#include "engine/animation/animator.h"

void Animation_Controller::reflect(eng::TypeBuilder<Animation_Controller>& t) {
  t.field("animatorController", &Animation_Controller::animatorController)
      .field("Curr_State", &Animation_Controller::Curr_State)
      .method("SetTriggerOfAnimator", &Animation_Controller::SetTriggerOfAnimator);
}

void Animation_Controller::ChangeAnimationState(ANIMATION_STATES newState) {
  // Recorded even when no animator is linked.
  Curr_State = newState;
  // The enum's number is sent unchanged: WALK arrives as 1, RUN as 2.
  if (eng::Animator* a = animatorController.get()) a->setInt("State", static_cast<int>(newState));
}

void Animation_Controller::SetTriggerOfAnimator(std::string triggerName) {
  if (eng::Animator* a = animatorController.get()) a->trigger(triggerName);
}

GLOOM_COMPONENT(Animation_Controller, eng::Component);
