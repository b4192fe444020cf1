/*
 * Looks the collection up by its tag at each change instead of keeping a reference; without that
 * object or its first child nothing happens.
 */
#include "hud/enable_interaction_button.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

GLOOM_COMPONENT(EnableInteractionButton, eng::Component);

void EnableInteractionButton::reflect(eng::TypeBuilder<EnableInteractionButton>&) {}

void EnableInteractionButton::set(bool on) {
  if (eng::GameObject* c = world().findWithTag("Collection"))
    if (eng::Transform* first = c->transform().child(0)) first->gameObject().setActive(on);
}
