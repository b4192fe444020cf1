#pragma once
// Fits the interface to the screen's shape when created: on the tall phone ratios the UI was not
// laid out for (0.59, 0.6, 0.62, 0.67, 0.75 width over height) the canvases keep their height.

#include "engine/core/component.h"

namespace eng {
class CanvasFit;
}

class CameraMultiResolution : public eng::Component {
 public:
  eng::Ref<eng::CanvasFit> canvas1;
  eng::Ref<eng::CanvasFit> canvas2;
  bool isGamePlay = false;

  static void reflect(eng::TypeBuilder<CameraMultiResolution>& t);

  void onCreate() override;

  // Width over height in hundredths, rounded to the nearest (halves to even).
  static int RatioInHundredths(float width, float height);
  static bool MatchesHeight(int hundredths);
};
