#pragma once
// A second splash rotator: the feed fills its lists; its rotation runs once something calls
// RequestSplash (nothing in the game does yet). The splash picture goes on SplashObject's image.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class SplashAdsManager : public eng::Component {
 public:
  static inline bool SplashShowed = false;
  static inline int SplashlinkNumber = -1, SplashShownID = 0;
  static inline bool SplashFirstTime = true;
  static inline std::string LoadedSplash;
  static inline int totalSplashLinks = 0;
  static inline std::vector<std::string> splashPackages, splashLinks;

  eng::Ref<eng::GameObject> SplashObject;

  static void reflect(eng::TypeBuilder<SplashAdsManager>& t);

  void RequestSplash();
  static bool SplashIsLoaded();
  void ShowSplash();
  void ShowSplashVisual();
  static bool SplashShowing();
  void ClickSplash();
  void HideSplash();
  void UpdateSplashList(int i);
  static bool IsAppInstalled(const std::string& packageId);
  static void Reset();
};
