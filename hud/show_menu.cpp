/*
 * Swaps two panels in one call, hiding its own object before showing the other.
 */
#include "hud/show_menu.h"

GLOOM_COMPONENT(sHOEmENU, eng::Component);

void sHOEmENU::reflect(eng::TypeBuilder<sHOEmENU>& t) {
  t.field("gb", &sHOEmENU::gb).method("TURNoNmeNU", &sHOEmENU::TURNoNmeNU);
}

void sHOEmENU::TURNoNmeNU() {
  gameObject().setActive(false);
  if (eng::GameObject* g = gb.get()) g->setActive(true);
}
