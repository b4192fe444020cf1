#pragma once
// The windmill's fans: held still at the start, and once the player sets them going they spin up
// faster and faster for as long as the control stays on.
#include "engine/core/game_object.h"

class Rotate;

class StopWindmill : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<StopWindmill>& t);
  void onFirstFrame() override;
};

class windMillFanControl : public eng::Component {
 public:
  float speed = 1;  // how fast the fans gain speed, per second
  bool shouldControl = false;
  eng::Ref<Rotate> windMillFanRotate;
  static void reflect(eng::TypeBuilder<windMillFanControl>& t);
  void onFirstFrame() override;
  void onActivate() override;
  void onFrame() override;
};
