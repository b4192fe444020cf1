/*
 * Decides whether a button accepts a click and carries it out, whether it comes from a tap or from
 * code.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {

GLOOM_COMPONENT(Button, Component);

bool Button::isInteractable() const {
  if (!interactable) return false;
  // The walk starts at the button's own object, so a group there counts too; disabled groups are
  // ignored.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

bool Button::press() {
  if (!attached() || !isActiveAndEnabled() || !isInteractable()) return false;
  Ref<Button> self(this);
  std::string context = "Button \"" + gameObject().name() + "\"";
  // Copied: a bound call may change the list (or destroy the button).
  std::vector<BoundCall> calls = clickCalls;
  for (const BoundCall& c : calls) {
    c.invoke(context);
    // The call destroyed the button, so no member may be touched; the click still counts.
    if (!self) return true;
  }
  clicked.raise();
  return true;
}

}  // namespace eng
