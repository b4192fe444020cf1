#pragma once
// The desktop's ads: the rewarded card with its countdown, and banner and interstitial from the
// cross-promotion's pictures when the feed brought any (none loaded otherwise).

#include "engine/ads/rewarded_card.h"

class HouseAdsProvider : public eng::ads::RewardedCardProvider {
 public:
  using RewardedCardProvider::RewardedCardProvider;
  std::string name() const override { return "house"; }
  bool isBannerLoaded() const override;
  bool showBanner(eng::World& world, int alignment, int width, int height) override;
  void hideBanner(eng::World& world) override;
  bool isBannerShowing() const override;
  bool isInterstitialLoaded() const override;
  bool showInterstitial(eng::World& world, eng::ads::AdCallback done) override;
};
