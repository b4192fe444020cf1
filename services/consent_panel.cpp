/*
 * Leads the player through the question pages and turns the stored answers into the privacy
 * settings of the ads. The first frame applies what is stored, then opens the pop-up if an answer
 * is still lacking. Each button method stores its answer first; the first two steps then show the
 * next page if it is set, and otherwise close the pop-up. Closing applies the stored answers
 * again, so new ones reach the ads without a restart.
 */
#include "services/consent_panel.h"

#include "engine/core/log.h"
#include "game/preference_manager.h"
#include "services/analytics_service.h"
#include "services/ar_ads_init.h"

void ConsentPanel::reflect(eng::TypeBuilder<ConsentPanel>& t) {
  t.field("panel", &ConsentPanel::panel)
      .field("analyticsQuestion", &ConsentPanel::analyticsQuestion)
      .field("adsQuestion", &ConsentPanel::adsQuestion)
      .field("ageQuestion", &ConsentPanel::ageQuestion)
      .method("Open", &ConsentPanel::Open)
      .method("Agree", &ConsentPanel::Agree)
      .method("Refuse", &ConsentPanel::Refuse)
      .method("AgreeAds", &ConsentPanel::AgreeAds)
      .method("RefuseAds", &ConsentPanel::RefuseAds)
      .method("ConfirmAdult", &ConsentPanel::ConfirmAdult)
      .method("ConfirmUnderAge", &ConsentPanel::ConfirmUnderAge);
}

void ConsentPanel::onFirstFrame() {
  ApplyStoredPrivacy();
  // A negative stored answer means not asked yet. A page that is not set counts as asked, or the
  // pop-up would open at each start for a question it cannot show.
  const bool adsAsked = !adsQuestion.get() || PreferenceManager::GetAdsConsent() >= 0;
  const bool ageAsked = !ageQuestion.get() || PreferenceManager::GetAgeAnswer() >= 0;
  if (AnalyticsService::consent() < 0 || !adsAsked || !ageAsked) Open();
}

void ConsentPanel::ApplyStoredPrivacy() {
  // Only a stored 1 counts as adult: with age -1 and ads consent 1, the call below is
  // SetPrivacy(false, true, false).
  const bool adult = PreferenceManager::GetAgeAnswer() == 1;
  const bool personalised = adult && PreferenceManager::GetAdsConsent() == 1;
  AR_AdsInit::SetPrivacy(personalised, !adult, personalised);
}

void ConsentPanel::Open() {
  eng::GameObject* p = panel.get();
  if (!p) {
    eng::log::error("ConsentPanel on \"" + gameObject().name() + "\": no panel set; the question cannot be shown");
    return;
  }
  p->setActive(true);
  showPage(analyticsQuestion);
}

void ConsentPanel::showPage(const eng::Ref<eng::GameObject>& page) {
  // Compares the objects behind the references, so the other pages go off in the same pass that
  // shows the wanted one.
  for (const eng::Ref<eng::GameObject>* q : {&analyticsQuestion, &adsQuestion, &ageQuestion})
    if (eng::GameObject* g = q->get()) g->setActive(q->get() == page.get());
}

void ConsentPanel::close() {
  ApplyStoredPrivacy();
  if (eng::GameObject* p = panel.get()) p->setActive(false);
}

void ConsentPanel::Agree() {
  AnalyticsService::instance().setConsent(true);
  if (adsQuestion.get()) showPage(adsQuestion);
  else close();
}

void ConsentPanel::Refuse() {
  AnalyticsService::instance().setConsent(false);
  if (adsQuestion.get()) showPage(adsQuestion);
  else close();
}

void ConsentPanel::AgreeAds() {
  PreferenceManager::SetAdsConsent(1);
  if (ageQuestion.get()) showPage(ageQuestion);
  else close();
}

void ConsentPanel::RefuseAds() {
  PreferenceManager::SetAdsConsent(0);
  if (ageQuestion.get()) showPage(ageQuestion);
  else close();
}

void ConsentPanel::ConfirmAdult() {
  PreferenceManager::SetAgeAnswer(1);
  close();
}

void ConsentPanel::ConfirmUnderAge() {
  PreferenceManager::SetAgeAnswer(0);
  close();
}

GLOOM_COMPONENT(ConsentPanel, eng::Component);
