#pragma once
// Process-wide advertising flags the cross-promotion reads so that the provider's own ads take
// precedence, and the conversions between the 720 x 1280 reference layout and the real screen.

#include "engine/core/math.h"

namespace eng {
class World;
}

class AppControllerAds {
 public:
  AppControllerAds() = delete;

  static inline bool PutOffLogs = true;  // the cross-promotion's debug lines are suppressed
  static inline bool isAdMobBannerShowing = false;
  static inline bool isAdMobSplashShowing = false;
  static inline bool isAdmobIntLoading = false;

  // The screen the conversions use; taken from the world's UI when a manager starts.
  static void useScreen(eng::Vec2 size);
  static void useScreenOf(eng::World& w);

  static float getMWidth(float x);
  static float getMHeight(float y);
  static float getRWidth(float x);
  static float getRHeight(float y);

 private:
  static inline eng::Vec2 screen_{720, 1280};
};
