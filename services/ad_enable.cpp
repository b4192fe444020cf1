/*
 * Turns an activation of its object into an interstitial request, if an AR_DisplayAds instance
 * exists.
 */
#include "services/ad_enable.h"

#include "services/ar_display_ads.h"

void Ad_enable::reflect(eng::TypeBuilder<Ad_enable>&) {}

void Ad_enable::onActivate() {
  if (AR_DisplayAds* ads = AR_DisplayAds::Instance) ads->ShowInterstitialAd();
}

GLOOM_COMPONENT(Ad_enable, eng::Component);
