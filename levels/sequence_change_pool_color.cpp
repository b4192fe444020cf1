/*
 * Activation claims the single run and queues ChangeColor, which 2 s later hides the bottle and
 * the plain water and shows the coloured water.
 */
#include "levels/sequence_change_pool_color.h"

void ChangePoolColor::reflect(eng::TypeBuilder<ChangePoolColor>& t) {
  t.field("Bottle", &ChangePoolColor::Bottle)
      .field("Water", &ChangePoolColor::Water)
      .field("ChangedWater", &ChangePoolColor::ChangedWater)
      .method("ChangeColor", &ChangePoolColor::ChangeColor);
}

void ChangePoolColor::onActivate() {
  if (!seq::mayStart(*this, *this)) return;
  // The result is not tested, so an unset ChangedWater does not stop the timer.
  kit::need(*this, ChangedWater, "ChangedWater");
  callLater(&ChangePoolColor::ChangeColor, 2);
}

void ChangePoolColor::ChangeColor() {
  kit::setActive(Bottle, false);
  kit::setActive(Water, false);
  kit::setActive(ChangedWater, true);
}

GLOOM_COMPONENT(ChangePoolColor, eng::Component);
