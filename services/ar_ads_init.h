#pragma once
// Sets up the advertising provider when its object wakes: the privacy dialog and adaptive banners
// in the build configuration, delegates that only write what happened to the debug log, the
// provider started, and the top banner shown.
//
// SetPrivacy hands the player's privacy answers on to the provider; the consent panel calls it
// whenever the answers are given or changed, and at each start with the stored answers.

#include "engine/core/component.h"

class AR_AdsInit : public eng::Component {
 public:
  // Alignment flags of a banner.
  static constexpr int kLeft = 1, kHorizontalCentre = 2, kRight = 4, kTop = 8, kVerticalCentre = 16, kBottom = 32;

  static void reflect(eng::TypeBuilder<AR_AdsInit>& t);
  void onCreate() override;

  void SetDelegates();
  void InitializeSdk();
  void ShowBanner();
  // gdpr: personalised ads allowed; coppa: the player may be under age; ccpa: data may be passed on.
  static void SetPrivacy(bool gdpr, bool coppa, bool ccpa);
};
