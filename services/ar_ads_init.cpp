/*
 * Prepares the advertising provider in a fixed order when the object is created: house ads in
 * place of the plain card provider, configuration, logging delegates, stored privacy answers,
 * start, then the top banner. The provider is process-wide, so the steps work on shared state in
 * eng::ads and the component holds none itself. Delegates come before the start so that its
 * outcome can reach the log.
 */
#include "services/ar_ads_init.h"

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/consent_panel.h"
#include "services/house_ads_provider.h"

void AR_AdsInit::reflect(eng::TypeBuilder<AR_AdsInit>& t) {
  t.method("SetDelegates", &AR_AdsInit::SetDelegates)
      .method("InitializeSdk", &AR_AdsInit::InitializeSdk)
      .method("ShowBanner", &AR_AdsInit::ShowBanner);
}

void AR_AdsInit::onCreate() {
  // On the desktop the card of the rewarded videos also shows the cross-promotion's banner and
  // interstitial.
  if (eng::ads::provider().name() == "card") eng::ads::setProvider(std::make_unique<HouseAdsProvider>(5.0f));
  eng::ads::configure({.privacyDialog = true, .adaptiveBanners = false});
  // A configuration is passed whole, so the privacy flag is read back and handed on; left out, it
  // would take its default.
  eng::ads::configure({.privacyDialog = eng::ads::configuration().privacyDialog, .adaptiveBanners = true});
  SetDelegates();
  // The provider hears the player's stored privacy answers before it shows anything.
  ConsentPanel::ApplyStoredPrivacy();
  InitializeSdk();
  ShowBanner();
}

void AR_AdsInit::SetDelegates() {
  // Each delegate keeps its own copy of kind, since it can be called after this function has
  // returned.
  auto line = [](std::string kind) {
    return [kind](const std::string& what, const std::string& error) {
      eng::log::info(kind + " " + what + (error.empty() ? "" : ": " + error));
    };
  };
  eng::ads::setDelegates({.initialisation = [](const std::string& what, const std::string& error) {
                            if (error.empty()) eng::log::info("Ads initialisation succeeded");
                            else eng::log::info("Ads initialisation failed: " + error + " (" + what + ")");
                          },
                          .banner = line("Banner ad"),
                          .interstitial = line("Interstitial ad"),
                          .rewarded = line("Rewarded video ad")});
}

void AR_AdsInit::InitializeSdk() {
  eng::ads::configure({.privacyDialog = eng::ads::configuration().privacyDialog, .adaptiveBanners = true});
  eng::ads::initialise();
}

void AR_AdsInit::ShowBanner() { eng::ads::showBanner(world(), kTop | kHorizontalCentre); }

void AR_AdsInit::SetPrivacy(bool gdpr, bool coppa, bool ccpa) {
  eng::ads::setConsent({.personalised = gdpr, .underAge = coppa, .saleAllowed = ccpa});
}

GLOOM_COMPONENT(AR_AdsInit, eng::Component);
