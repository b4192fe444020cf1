/*
 * Switches the `Btns` object on when EnableBtnz is called; an unset reference is ignored.
 */
#include "hud/activatebtns.h"

GLOOM_COMPONENT(Activatebtns, eng::Component);

void Activatebtns::reflect(eng::TypeBuilder<Activatebtns>& t) {
  t.field("Btns", &Activatebtns::Btns).method("EnableBtnz", &Activatebtns::EnableBtnz);
}

void Activatebtns::EnableBtnz() {
  if (eng::GameObject* b = Btns.get()) b->setActive(true);
}
