/*
 * Hands its own object's name to the Paging found in the world, so renaming the object changes
 * what the tap asks for.
 */
#include "hud/button_action.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "hud/paging.h"

GLOOM_COMPONENT(ButtonAction, eng::Component);

void ButtonAction::reflect(eng::TypeBuilder<ButtonAction>& t) {
  t.method("CallParentFunction", &ButtonAction::CallParentFunction);
}

void ButtonAction::CallParentFunction() {
  if (Paging* p = world().findObjectOfType<Paging>()) p->SetButtons(gameObject().name());
}
