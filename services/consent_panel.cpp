#include "services/consent_panel.h"

#include "engine/core/log.h"
#include "services/analytics_service.h"

void ConsentPanel::reflect(eng::TypeBuilder<ConsentPanel>& t) {
  t.field("panel", &ConsentPanel::panel)
      .method("Open", &ConsentPanel::Open)
      .method("Agree", &ConsentPanel::Agree)
      .method("Refuse", &ConsentPanel::Refuse);
}

void ConsentPanel::onFirstFrame() {
  if (AnalyticsService::consent() < 0) Open();
}

void ConsentPanel::Open() {
  if (eng::GameObject* p = panel.get()) p->setActive(true);
  else eng::log::error("ConsentPanel on \"" + gameObject().name() + "\": no panel set; the question cannot be shown");
}

void ConsentPanel::Agree() {
  AnalyticsService::instance().setConsent(true);
  if (eng::GameObject* p = panel.get()) p->setActive(false);
}

void ConsentPanel::Refuse() {
  AnalyticsService::instance().setConsent(false);
  if (eng::GameObject* p = panel.get()) p->setActive(false);
}

GLOOM_COMPONENT(ConsentPanel, eng::Component);
