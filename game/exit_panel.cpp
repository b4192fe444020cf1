/*
 * Keeps the background canvas in the opposite active state to this panel, through the panel's own
 * activation callbacks.
 */
#include "game/exit_panel.h"

GLOOM_COMPONENT(ExitPanel, eng::Component);

void ExitPanel::reflect(eng::TypeBuilder<ExitPanel>& t) { t.field("BGCANVAS", &ExitPanel::BGCANVAS); }

void ExitPanel::onActivate() {
  if (eng::GameObject* c = BGCANVAS.get()) c->setActive(false);
}

void ExitPanel::onDeactivate() {
  if (eng::GameObject* c = BGCANVAS.get()) c->setActive(true);
}
