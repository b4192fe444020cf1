#pragma once
// Asks the cross-promotion manager, kept across scenes, to show its splash as the game starts.

#include "engine/core/component.h"

class SplashCalling : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<SplashCalling>& t);
  void onFirstFrame() override;
};
