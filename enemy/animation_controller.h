#pragma once
// Sets the animation state of a secondary character, the way EnemyAnimationController does for
// Gloomling, with the smaller state set.

#include <string>

#include "engine/core/component.h"
#include "enemy/animation_states.h"

namespace eng {
class Animator;
}

class Animation_Controller : public eng::Component {
 public:
  eng::Ref<eng::Animator> animatorController;
  ANIMATION_STATES Curr_State = ANIMATION_STATES::IDLE;

  static void reflect(eng::TypeBuilder<Animation_Controller>& t);

  void ChangeAnimationState(ANIMATION_STATES newState);
  void SetTriggerOfAnimator(std::string triggerName);
};
