#pragma once
// The player's sword, carried out of sight until it is used: a swing shows the blade in front of the
// view and sweeps it across, and it is put away again two seconds later. The blade's volume is a
// "Weapon": what it meets while it is out (the possessed Gloomling) feels the blow.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class UseSword : public eng::Component {
 public:
  static constexpr float kDrawnTime = 2.0f;
  static constexpr float kSweepTime = 0.35f;
  static constexpr float kSweepYaw = 50.0f;  // degrees either side of straight ahead

  eng::Ref<eng::GameObject> sword;

  static void reflect(eng::TypeBuilder<UseSword>& t);
  void swordFighting();
  void DisableSword();
};
