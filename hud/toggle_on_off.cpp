/*
 * Flips an object's visibility and a button's interactability with one click.
 */
#include "hud/toggle_on_off.h"

#include "engine/ui/button.h"

GLOOM_COMPONENT(toggleOnOff, eng::Component);

void toggleOnOff::reflect(eng::TypeBuilder<toggleOnOff>& t) {
  t.field("myToggle", &toggleOnOff::myToggle)
      .field("accepted", &toggleOnOff::accepted)
      .method("ToggleClicked", &toggleOnOff::ToggleClicked);
}

void toggleOnOff::ToggleClicked() {
  // Both flips start from the target's own state, so the pair stays matched only if it began
  // matched.
  if (eng::GameObject* g = myToggle.get()) g->setActive(!g->activeSelf());
  if (eng::Button* b = accepted.get()) b->setInteractable(!b->interactable);
}
