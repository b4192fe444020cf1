/*
 * Turns a press of the interaction button into one counted use. onInteraction() refuses spent uses
 * and finished levels, then switches the objects on, calls the named method and decides whether to
 * offer the button again. OnApproach() and onFrame() rely on the same spent() test, so the
 * button's state follows both the use count and the target.
 */
#include "levels/kit_player_use.h"

#include "engine/core/world.h"
#include "levels/kit_common.h"

void PlayerUse::reflect(eng::TypeBuilder<PlayerUse>& t) {
  t.field("objectsToEnable", &PlayerUse::objectsToEnable)
      .field("target", &PlayerUse::target)
      .field("component", &PlayerUse::component)
      .field("method", &PlayerUse::method)
      .field("uses", &PlayerUse::uses);
}

bool PlayerUse::spent() const {
  // With uses = 2 the second use brings the count to 2, and 2 >= 2 makes it spent.
  if (uses > 0 && PlayerUseRun::used >= uses) return true;
  const eng::GameObject* t = target.get();
  // A missing target does not count as switched off.
  return !method.empty() && t && !t->activeInHierarchy();
}

void PlayerUse::OnApproach(eng::Component& other) {
  if (spent()) return;
  Interactable::OnApproach(other);
}

void PlayerUse::onFrame() {
  if (spent() && isOffered()) withdrawButton(true);
}

void PlayerUse::onInteraction() {
  if (spent()) {
    withdrawButton(true);
    return;
  }
  if (kit::levelOver(world())) {
    kit::authorError(*this, "used after the level was already won or lost; ignored");
    withdrawButton(true);
    return;
  }
  // Counted before the effects, so the spent() test below includes this use, even if the call step
  // is skipped.
  ++PlayerUseRun::used;
  for (const auto& o : objectsToEnable) kit::setActive(o, true);
  if (!method.empty()) {
    eng::Component* callee = nullptr;
    if (eng::GameObject* g = target.get())
      for (eng::Component* c : g->getComponents<eng::Component>())
        if (c->typeName() == component) {
          // The first component with a matching type name gets the call.
          callee = c;
          break;
        }
    if (!callee)
      kit::authorError(*this, "target has no " + (component.empty() ? std::string("component") : component) + " to call " +
                                  method + " on; step skipped");
    else if (!callee->call(method))
      kit::authorError(*this, component + " has no method " + method + "; step skipped");
  }
  // The call may have ended the level or switched this object off; the button is then not offered.
  if (!spent() && gameObject().activeInHierarchy() && !kit::levelOver(world())) {
    offerButton();
    return;
  }
  withdrawButton(true);
}

GLOOM_COMPONENT(PlayerUse, Interactable);
