/*
 * Rotates promotion pictures, loading one while another is on screen. RequestSplash picks the next
 * link and downloads its picture, the download's callback leaves a sprite name in LoadedSplash,
 * and ShowSplash puts that sprite on SplashObject, schedules its own next call and requests the
 * following picture. The rotation's state is static, so it is shared by all instances and outlives
 * them until Reset. splashPackages and splashLinks are parallel: one index names the same
 * promotion in both.
 */
#include "services/splash_ads_manager.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/download.h"
#include "engine/render/image_decode.h"
#include "engine/ui/image.h"
#include "game/preference_manager.h"
#include "services/app_controller_ads.h"
#include "services/cp_ads_manager.h"

void SplashAdsManager::reflect(eng::TypeBuilder<SplashAdsManager>& t) {
  t.field("SplashObject", &SplashAdsManager::SplashObject)
      .method("RequestSplash", &SplashAdsManager::RequestSplash)
      .method("ShowSplash", &SplashAdsManager::ShowSplash)
      .method("ClickSplash", &SplashAdsManager::ClickSplash)
      .method("HideSplash", &SplashAdsManager::HideSplash);
}

void SplashAdsManager::Reset() {
  SplashShowed = false;
  SplashlinkNumber = -1;
  SplashShownID = 0;
  SplashFirstTime = true;
  LoadedSplash.clear();
  totalSplashLinks = 0;
  splashPackages.clear();
  splashLinks.clear();
}

bool SplashAdsManager::IsAppInstalled(const std::string& packageId) { return CP_AdsManager::IsAppInstalled(packageId); }

void SplashAdsManager::RequestSplash() {
  if (splashLinks.empty() || totalSplashLinks <= 0 || AppControllerAds::isAdMobBannerShowing) return;
  // Steps on and wraps: with three links the number goes from -1 to 0, 1, 2 and back to 0.
  SplashlinkNumber = SplashlinkNumber + 1 >= totalSplashLinks ? 0 : SplashlinkNumber + 1;
  const size_t at = static_cast<size_t>(SplashlinkNumber);
  if (at >= splashPackages.size()) return;
  if (IsAppInstalled(splashPackages[at])) {
    // An installed game is not promoted: its entry is removed, and UpdateSplashList calls back
    // here for the next. Each round shortens the lists, so this ends at a game not installed or at
    // empty lists.
    UpdateSplashList(SplashlinkNumber);
    return;
  }
  // The component may be gone when the download ends, so the callback holds a Ref and tests it
  // before calling ShowSplash.
  const eng::Ref<SplashAdsManager> self(*this);
  const std::string url = splashLinks[at];
  eng::net::downloads().get(url, eng::net::kImageLimit, [self, url](const eng::net::Response& r) {
    static int next = 0;
    // A failed download or a refused picture keeps the placeholder, so LoadedSplash is still
    // filled and the rotation has something to show.
    std::string sprite = eng::PixelTextures::kPlaceholder;
    if (r.success()) {
      eng::DecodedImage img = eng::decodeImage(r.body);
      if (img.ok) sprite = eng::PixelTextures::instance().add("promoSplash" + std::to_string(++next), std::move(img));
      else eng::log::info("Cross-promotion: the picture " + url + " is refused: " + img.error + "; a placeholder instead");
    }
    LoadedSplash = sprite;
    // The first picture is shown as soon as it arrives; later ones wait in LoadedSplash for the
    // scheduled ShowSplash.
    if (SplashFirstTime) {
      SplashFirstTime = false;
      if (SplashAdsManager* m = self.get()) m->ShowSplash();
    }
  });
}

bool SplashAdsManager::SplashIsLoaded() { return !LoadedSplash.empty(); }

void SplashAdsManager::ShowSplash() {
  if (splashPackages.empty() || totalSplashLinks <= 0) return;
  // Drops a call still pending, so that calling this directly restarts the interval instead of
  // running two timers.
  cancelCalls("ShowSplash");
  if (SplashIsLoaded()) {
    SplashShowed = true;
    // Read before the RequestSplash below moves SplashlinkNumber on to the next link.
    SplashShownID = SplashlinkNumber;
    if (eng::GameObject* o = SplashObject.get())
      if (auto* img = o->getComponent<eng::Image>()) img->setSprite(LoadedSplash);
    // Used up; if it stayed, the next turn would take this same picture for a newly loaded one.
    LoadedSplash.clear();
    if (!AppControllerAds::isAdMobSplashShowing) ShowSplashVisual();
    const std::string t = PreferenceManager::GetCrossPromotionValue("SplashRefreshTime");
    int seconds = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), seconds);
    // The whole text must be a number of at least 1: "45" gives 45 seconds, while "45s" and "0"
    // fall back to 30.
    if (ec != std::errc() || end != t.data() + t.size() || seconds < 1) seconds = 30;
    callLater(&SplashAdsManager::ShowSplash, static_cast<float>(seconds));
  } else {
    SplashShowed = false;
  }
  RequestSplash();
}

void SplashAdsManager::ShowSplashVisual() {
  if (eng::GameObject* o = SplashObject.get()) o->setActive(true);
}

bool SplashAdsManager::SplashShowing() { return SplashShowed; }

void SplashAdsManager::ClickSplash() {
  if (SplashShownID >= 0 && SplashShownID < static_cast<int>(splashPackages.size()))
    CP_AdsManager::OpenStorePage(splashPackages[static_cast<size_t>(SplashShownID)]);
}

void SplashAdsManager::HideSplash() {
  SplashShowed = false;
  cancelCalls("ShowSplash");
  if (eng::GameObject* o = SplashObject.get()) o->setActive(false);
}

void SplashAdsManager::UpdateSplashList(int i) {
  if (i >= 0 && i < static_cast<int>(splashPackages.size())) {
    splashPackages.erase(splashPackages.begin() + i);
    splashLinks.erase(splashLinks.begin() + i);
  }
  totalSplashLinks = static_cast<int>(splashPackages.size());
  // The later entries have moved down by one, so the number steps back too. With three links and
  // index 1 removed it becomes 0, and the next request takes index 1, formerly index 2.
  if (SplashlinkNumber >= i) --SplashlinkNumber;
  if (splashPackages.empty()) HideSplash();
  else RequestSplash();
}

GLOOM_COMPONENT(SplashAdsManager, eng::Component);
