#pragma once
// A drop that falls for two seconds, and the two switches of a paused moment: the whole game's time
// held while an object is on, and the on-screen stick taken away.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"

struct DropRun {
  bool falling = false;
};

// DropFalling() shows `drop` at the spot `dropCont` marks (where it was when none is set) and lets it
// fall at 2 units per second along its own down for 2 s. With `every` above 0 a drop falls by itself
// every that many seconds (a dripping tap); at 0 only a call lets one fall.
class DropScript : public eng::Component, private eng::FreshOnCopy<DropRun> {
 public:
  eng::Ref<eng::GameObject> drop;
  eng::Ref<eng::GameObject> dropCont;
  float every = 0;

  static void reflect(eng::TypeBuilder<DropScript>& t);
  void onActivate() override;
  void onFrame() override;
  void DropFalling();
  void DropState();
  bool falling() const { return DropRun::falling; }

 private:
  static constexpr float kFallSpeed = 2;
  static constexpr float kFallSeconds = 2;
  eng::Routine dripping();
};

// While its object is on, game time stands still; switching it off always gives the time back.
class TimeStop : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<TimeStop>& t);
  void onActivate() override;
  void onDeactivate() override;
};

// Switching its object on takes the HUD's stick away.
class StopTime : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<StopTime>& t);
  void onActivate() override;
};
