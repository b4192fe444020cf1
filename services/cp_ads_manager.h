#pragma once
// Shows the cross-promotion: a full-screen interstitial (picture on its background colour, a tap
// opens the promoted game's store page, the close button or the back key dismisses it), a banner
// that changes every refresh period (always one picture ahead), and a splash rotation. The lists are
// filled by the feed (FetchAdsData); a game installed meanwhile drops out when its turn comes.
//
// Its object has three children, by index: 0 the splash (unused here), 1 the banner (an image with a
// button), 2 the interstitial panel (an image taking the background colour), whose child 0 is the
// picture. The state is process-wide: the object lives for the whole run.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/run_state.h"

namespace eng {
class SoundSource;
}

struct CpAdsRun {
  std::vector<std::pair<eng::Ref<eng::SoundSource>, float>> mutedVolumes;  // while an interstitial shows
};

class CP_AdsManager : public eng::Component, public eng::FreshOnCopy<CpAdsRun> {
 public:
  static inline bool BannerShowed = false, InterstitialShowed = false, SplashShowed = false;
  static inline int bannerlinkNumber = -1, SplashlinkNumber = -1;
  static inline int bannerShownID = 0, SplashShownID = 0;
  static inline bool BannerFirstTime = true, SplashFirstTime = true;
  static inline int linkNumber = 0;
  // Pictures downloaded and not yet shown (texture names; empty: none).
  static inline std::string LoadedInst, LoadedBanner, LoadedSplash;
  static inline int totalInterstitialLinks = 0, totalBannerLinks = 0, totalSplashLinks = 0;
  static inline CP_AdsManager* cp = nullptr;
  static inline std::vector<std::string> interstitialPackages, interstitalLinks, bgColorsList;
  static inline std::vector<std::string> bannerPackages, bannerLinks, splashPackages, splashLinks;

  eng::Ref<eng::GameObject> rateUsDB;
  // The banner sits under the game's pop-ups; an interstitial covers everything while it shows.
  int bannerDrawOrder = 35;
  int interstitialDrawOrder = 950;

  static void reflect(eng::TypeBuilder<CP_AdsManager>& t);
  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

  // Interstitial.
  void RequestInterstitial();
  void LoadingInterstitial();
  static bool InterstitialIsLoaded();
  void ShowInterstitial();
  void ShowCustomInterstitial();
  static eng::Color hexToColor(std::string text);
  static bool InterstitialShowing();
  void ClickInterstitial();
  void CancelInterstitial();
  void HideInterstitial();

  // Banner.
  void RequestBanner();
  static bool BannerIsLoaded();
  void ShowBanner();
  void ShowBannerVisual();
  static bool BannerShowing();
  void ClickBanner();
  void HideBanner();

  // Splash (its lists stay empty here: the feed fills the splash rotator's).
  void RequestSplash();
  static bool SplashIsLoaded();
  void ShowSplash();
  void ShowSplashVisual();
  static bool SplashShowing();
  void ClickSplash();
  void HideSplash();

  void UpdateBannerList(int i);
  void UpdateSplashList(int i);
  void UpdateIntList(int i);

  void ShowRateUsDB();
  void CloseRateUsDB();

  // Whether a game is installed: on the desktop, whether the setting "installedPackages" lists it.
  static bool IsAppInstalled(const std::string& packageId);
  // Opens the store page of a promoted game; a package id that is not one (letters, digits, "_" and
  // "." only) is refused with a line naming it.
  static bool OpenStorePage(const std::string& packageId);
  // Forgets every list and cursor (a new start of the feed; tests).
  static void Reset();

  // The interstitial's end, for the ads provider that shows it: called once with whether it was tapped.
  static inline std::function<void(bool clicked)> onInterstitialClosed;

 private:
  eng::GameObject* child(int i) const;
  void afterInterstitial();
  static void tellClosed(bool clicked);
  void muteSounds();
  void restoreSounds();

  void setDrawOrder(int order);
};
