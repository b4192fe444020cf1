/*
 * Passes banner and interstitial calls on to the current CP_AdsManager, and reports nothing loaded
 * or shown when there is none. Both show methods repeat the loaded test themselves, so a false
 * return means nothing was started and no callback will come.
 */
#include "services/house_ads_provider.h"

#include "game/preference_manager.h"
#include "services/cp_ads_manager.h"

bool HouseAdsProvider::isBannerLoaded() const { return CP_AdsManager::cp && CP_AdsManager::BannerIsLoaded(); }

bool HouseAdsProvider::showBanner(eng::World&, int, int, int) {
  CP_AdsManager* cp = CP_AdsManager::cp;
  if (!cp || !CP_AdsManager::BannerIsLoaded()) return false;
  cp->ShowBanner();
  return true;
}

void HouseAdsProvider::hideBanner(eng::World&) {
  if (CP_AdsManager* cp = CP_AdsManager::cp) cp->HideBanner();
}

bool HouseAdsProvider::isBannerShowing() const { return CP_AdsManager::BannerShowing(); }

bool HouseAdsProvider::isInterstitialLoaded() const {
  return CP_AdsManager::cp && !CP_AdsManager::InterstitialShowing() && CP_AdsManager::InterstitialIsLoaded() &&
         PreferenceManager::GetCrossPromotionValue("CPF") == "true";
}

bool HouseAdsProvider::showInterstitial(eng::World&, eng::ads::AdCallback done) {
  CP_AdsManager* cp = CP_AdsManager::cp;
  if (!cp || !isInterstitialLoaded()) return false;
  // Set before the interstitial opens, so that its closing finds the callback. The closing flag is
  // ignored: done hears Close either way.
  CP_AdsManager::onInterstitialClosed = [done](bool) {
    if (done) done(eng::ads::AdEvent::Close);
  };
  cp->ShowInterstitial();
  if (done) done(eng::ads::AdEvent::Shown);
  return true;
}
