#pragma once
// Asks the app for `FrameRate` frames per second when created.

#include "engine/core/component.h"

class TargetFrameRate : public eng::Component {
 public:
  int FrameRate = 60;

  static void reflect(eng::TypeBuilder<TargetFrameRate>& t);
  void onCreate() override;
};
