/*
 * Forwards three parameterless calls, registered by name through reflect, to the analytics service
 * as fixed event names; the service applies its consent check, so without agreement nothing is
 * queued.
 */
#include "services/ad_event_log.h"

#include "services/analytics_service.h"

void AdEventLog::reflect(eng::TypeBuilder<AdEventLog>& t) {
  t.method("InterstitialPlay", &AdEventLog::InterstitialPlay)
      .method("ShowBannerAd", &AdEventLog::ShowBannerAd)
      .method("HideBannerAd", &AdEventLog::HideBannerAd);
}

void AdEventLog::InterstitialPlay() { AnalyticsService::instance().logEvent("ShowInterstitial"); }
void AdEventLog::ShowBannerAd() { AnalyticsService::instance().logEvent("ShowBanner"); }
void AdEventLog::HideBannerAd() { AnalyticsService::instance().logEvent("HideBanner"); }

GLOOM_COMPONENT(AdEventLog, eng::Component);
