#pragma once
// A frame-rate label: every half second (`updateInterval`) the text on this object shows the mean
// frames per second of the interval, "FPS = 59.98".

#include "engine/core/component.h"

class FPPS : public eng::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0.0f;  // frame rates summed over the interval
  int frames = 0;
  float timeleft = 0.0f;

  static void reflect(eng::TypeBuilder<FPPS>& t);

  void onCreate() override;
  void onFrame() override;
};
