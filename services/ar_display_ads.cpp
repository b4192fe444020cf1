/*
 * Shows banners at once and interstitials after a connectivity check. A request passes through
 * ShowInterstitialAd(), which starts the check, to CheckInterstitialAndPlay(), which runs as its
 * callback and talks to the provider. Instance points to the first component to start, and other
 * code asks through it.
 */
#include "services/ar_display_ads.h"

#include <exception>

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/ar_ads_init.h"
#include "services/internet_connectivity.h"

void AR_DisplayAds::reflect(eng::TypeBuilder<AR_DisplayAds>& t) {
  t.method("ShowTopBanner", &AR_DisplayAds::ShowTopBanner)
      .method("HideBanner", &AR_DisplayAds::HideBanner)
      .method("ShowRectBanner", &AR_DisplayAds::ShowRectBanner)
      .method("ShowInterstitialAd", &AR_DisplayAds::ShowInterstitialAd);
}

void AR_DisplayAds::onFirstFrame() {
  if (!Instance) {
    Instance = this;
    if (!gameObject().transform().parent()) world().keepAcrossLoads(gameObject());
  }
  ShowTopBanner();
}

void AR_DisplayAds::onDestroy() {
  // A later duplicate going away must leave the pointer to the first one alone.
  if (Instance == this) Instance = nullptr;
}

void AR_DisplayAds::ShowTopBanner() {
  if (eng::ads::isBannerLoaded()) eng::ads::showBanner(world(), AR_AdsInit::kTop | AR_AdsInit::kHorizontalCentre);
}

void AR_DisplayAds::ShowRectBanner() {
  if (eng::ads::isBannerLoaded()) eng::ads::showBanner(world(), AR_AdsInit::kRight, 300, 250);
}

void AR_DisplayAds::HideBanner() { eng::ads::hideBanner(world()); }

void AR_DisplayAds::ShowInterstitialAd() {
  if (!eng::net::deviceHasNetwork()) return;
  // The check may finish after this component is destroyed; the Ref then yields null, where a raw
  // this would dangle.
  const eng::Ref<AR_DisplayAds> self(*this);
  auto callback = [self](bool isAvailable, const eng::net::TcpProbe& ping) {
    if (AR_DisplayAds* d = self.get()) d->CheckInterstitialAndPlay(isAvailable, ping);
  };
  if (InternetConnectivity* c = InternetConnectivity::_instance) c->CheckInternetConnection(std::move(callback));
  else callback(true, eng::net::TcpProbe{});  // no connectivity check in this scene: nothing to wait for
}

void AR_DisplayAds::CheckInterstitialAndPlay(bool isAvailable, const eng::net::TcpProbe&) {
  if (!isAvailable) return;
  try {
    // The network is looked at again because it can drop while the check runs.
    if (eng::net::deviceHasNetwork() && eng::ads::isInterstitialLoaded()) eng::ads::showInterstitial(world());
  } catch (const std::exception& e) {
    eng::log::info(std::string("Interstitial could not be shown: ") + e.what());
  }
}

GLOOM_COMPONENT(AR_DisplayAds, eng::Component);
