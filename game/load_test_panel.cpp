/*
 * Makes one more copy of the referenced object per call, under the same parent as the original;
 * without a reference it logs an error and creates nothing.
 */
#include "game/load_test_panel.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

GLOOM_COMPONENT(LoadTestPanel, eng::Component);

void LoadTestPanel::reflect(eng::TypeBuilder<LoadTestPanel>& t) {
  t.field("panel", &LoadTestPanel::panel).method("InstantaitePanel", &LoadTestPanel::InstantaitePanel);
}

void LoadTestPanel::InstantaitePanel() {
  eng::GameObject* p = panel.get();
  if (!p) {
    eng::log::error("LoadTestPanel on \"" + gameObject().name() + "\": no panel to copy");
    return;
  }
  world().instantiate(*p, p->transform().parent());
}
