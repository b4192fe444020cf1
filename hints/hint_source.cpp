/*
 * Grants one extra hint in exchange for a rewarded video. ShowFreeHintPopup pauses the game behind
 * the offer, and HidePanel undoes this without a reward. ShowVideoAdForHint passes the result of
 * the video to CompleteMethod, which calls FreeHintOnAdClosed only after a full viewing. That last
 * step writes the count, the next due time and the free-hint status to the preferences before it
 * tells the hint manager to update its number.
 */
#include "hints/hint_source.h"

#include <chrono>

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hud/toast.h"

namespace {
// An unset or vanished reference is skipped, so scenes may leave these fields empty.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void HintSource::reflect(eng::TypeBuilder<HintSource>& t) {
  t.field("freeHintPopup", &HintSource::freeHintPopup)
      .field("ShowLevelObject", &HintSource::ShowLevelObject)
      .field("freeHintUI", &HintSource::freeHintUI)
      .field("noFreeHintInfo", &HintSource::noFreeHintInfo)
      .field("FreeHintTutorial", &HintSource::FreeHintTutorial)
      .field("Pointer", &HintSource::Pointer)
      .field("hintManager", &HintSource::hintManager)
      .field("FreeHintTutorialText", &HintSource::FreeHintTutorialText)
      .method("ShowFreeHintPopup", &HintSource::ShowFreeHintPopup)
      .method("HidePanel", &HintSource::HidePanel)
      .method("ShowVideoAdForHint", &HintSource::ShowVideoAdForHint)
      .method("FreeHintOnAdClosed", &HintSource::FreeHintOnAdClosed)
      .method("ShowRewardedAd", &HintSource::ShowRewardedAd);
}

void HintSource::ShowFreeHintPopup() {
  setActive(ShowLevelObject, false);
  setActive(freeHintPopup, true);
  world().setTimeScale(0);
}

void HintSource::HidePanel() {
  world().setTimeScale(1);
  setActive(ShowLevelObject, true);
  setActive(freeHintPopup, false);
}

void HintSource::ShowVideoAdForHint() {
  world().setTimeScale(1);
  // The offer's own video: its end is this offer's reward, not a hint shown at once.
  const eng::Ref<HintSource> self(*this);
  // The reference is resolved again when the event arrives, so nothing is granted if the offer is
  // gone by then.
  eng::ads::showRewarded(world(), [self](eng::ads::AdEvent e) {
    // Finish counts as completed and Close as not completed: a Close is logged but adds no hint.
    if (e != eng::ads::AdEvent::Finish && e != eng::ads::AdEvent::Close) return;
    if (HintSource* s = self.get()) s->CompleteMethod(e == eng::ads::AdEvent::Finish, eng::ads::provider().name());
  });
}

void HintSource::CompleteMethod(bool completed, const std::string& advertiser) {
  eng::log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
  if (completed) FreeHintOnAdClosed();
}

void HintSource::FreeHintOnAdClosed() {
  // The new count builds on the stored one: 2 hints become 3.
  PreferenceManager::SetHintsNum(PreferenceManager::GetHintsNum() + 1);
  // The due time is a wall-clock time, so it runs on while the game is closed: a reward at 18:00
  // makes the next offer due at 18:00 the next day.
  PreferenceManager::setFreeHintTime(std::chrono::system_clock::now() + std::chrono::hours(24));
  if (HintTutorialShown) {
    Constant::LogDesignEvent("Gameplay:FreeHintTutorial:Received");
    if (eng::Text* t = FreeHintTutorialText.get()) t->setText("Now Tap on Hint Button to Use the Hint..!!");
    HintTutorialShown = false;
  }
  Constant::LogDesignEvent("Gameplay:HintOffer:Received");
  eng::log::info("One hint has been awarded to you");
  Toast::showCurrent("One hint has been awarded to you", 2);
  PreferenceManager::SetFreeHintStatus(1);
  // This comes last because the stored count must already include the new hint.
  if (HintManager* hm = hintManager.get()) hm->UpdateHintsQuantity();
}

GLOOM_COMPONENT(HintSource, eng::Component);
