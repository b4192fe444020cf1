#pragma once
// One fruit of the fruit-throwing game. Once its cinematic has allowed it, a tap on the fruit's
// on-screen spot hides the hint hand and has the level's thrower send a stone from `startPoint` at
// `target`. The taps of all fruits are counted together; the fourth wins the level, whether or not
// the stones hit.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer.h"

class Fruits : public eng::Component, public eng::PointerReceiver {
 public:
  eng::Ref<eng::GameObject> hand;  // the on-screen hint hand
  eng::Ref<eng::GameObject> startPoint, target;

  // Shared by every fruit. They start over with each level (see ResetForLevel), so that a replay
  // asks for the same four taps as the first try.
  static bool shouldShoot;
  static int Turns;
  static constexpr int kTapsToWin = 4;

  static void reflect(eng::TypeBuilder<Fruits>& t);
  // What the cinematic calls when it starts: taps count from now on.
  static void AllowShooting() { shouldShoot = true; }
  static void ResetForLevel();

  void onTap(const eng::PointerInfo&) override { Tap(); }
  // A tap on this fruit (also what scene data and scripts bind).
  void Tap();
};
