#include "player/camera_multi_resolution.h"

#include "engine/platform/platform.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

void CameraMultiResolution::reflect(eng::TypeBuilder<CameraMultiResolution>& t) {
  t.field("canvas1", &CameraMultiResolution::canvas1)
      .field("canvas2", &CameraMultiResolution::canvas2)
      .field("isGamePlay", &CameraMultiResolution::isGamePlay);
}

int CameraMultiResolution::RatioInHundredths(float width, float height) {
  if (!(height > 0)) return 0;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(static_cast<double>(width) / height * 100.0));
}

bool CameraMultiResolution::MatchesHeight(int hundredths) {
  // Compared as whole hundredths: the same ratios as 0.59f, 0.62f, ... without float equality.
  switch (hundredths) {
    case 59:
    case 62:
    case 67:
    case 60:
    case 75:
      return true;
    default:
      return false;
  }
}

void CameraMultiResolution::onCreate() {
  const eng::Vec2 screen = eng::uiOf(world()).screenSize();
  const int ratio = RatioInHundredths(screen.x, screen.y);
  if (MatchesHeight(ratio)) {
    if (eng::CanvasFit* c = canvas1.get()) c->match = 1;
    if (eng::CanvasFit* c = canvas2.get()) c->match = 1;
  }
  // Never sleeping during play (nobody touches the screen while hiding), the system setting elsewhere.
  eng::platform::setSleepTimeout(isGamePlay ? eng::platform::SleepTimeout::NeverSleep
                                            : eng::platform::SleepTimeout::SystemSetting);
  eng::log::info(eng::toText(static_cast<float>(ratio) / 100.0f));
}

GLOOM_COMPONENT(CameraMultiResolution, eng::Component);
