#pragma once
// The three advertising analytics events, for controls and animation events in the scene data to
// call by name.

#include "engine/core/component.h"

class AdEventLog : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<AdEventLog>& t);
  void InterstitialPlay();  // "ShowInterstitial"
  void ShowBannerAd();      // "ShowBanner"
  void HideBannerAd();      // "HideBanner"
};
