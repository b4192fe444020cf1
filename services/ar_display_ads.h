#pragma once
// The banner at the top of the screen and the interstitials. The first instance to start stays for
// the whole run; every instance shows the banner on its first frame. An interstitial is shown only
// after the connectivity check has finished, and only when the device has a network and the provider
// has one loaded; a check already running drops the request.

#include "engine/core/component.h"
#include "engine/platform/reachability.h"

class AR_DisplayAds : public eng::Component {
 public:
  static inline AR_DisplayAds* Instance = nullptr;

  static void reflect(eng::TypeBuilder<AR_DisplayAds>& t);
  void onFirstFrame() override;
  void onDestroy() override;

  void ShowTopBanner();
  void HideBanner();
  void ShowRectBanner();
  void ShowInterstitialAd();
  void CheckInterstitialAndPlay(bool isAvailable, const eng::net::TcpProbe& ping);
};
