/*
 * Starts one linear scale tween on the button's own transform at the first frame and leaves it
 * looping without end.
 */
#include "hud/selected_button_animation.h"

#include "engine/tween/tween.h"

GLOOM_COMPONENT(SelectedButtonAnimation, eng::Component);

void SelectedButtonAnimation::reflect(eng::TypeBuilder<SelectedButtonAnimation>& t) {
  t.field("anim", &SelectedButtonAnimation::anim);
}

void SelectedButtonAnimation::onFirstFrame() {
  eng::tween::scaleTo(transform(), {1.2f, 1.2f, 1.2f}, 2).bySpeed().ease(eng::Ease::Linear).loop(-1);
}
