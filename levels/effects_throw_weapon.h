#pragma once
// The murder room's weapons. Switched on (by the map, or early by the creaking floor), they either
// fly at the player (the view is turned to them, the hit lands, the level is lost) or, once glued
// down, stay put and the level is won.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ThrowWeaponToPlayer : public eng::Component {
 public:
  float forceMagnitude = -20;
  float radius = 20;
  bool shouldAttackOnPlayer = true;
  std::vector<eng::Ref<eng::GameObject>> weapons;
  eng::Ref<eng::Transform> pointToThrow;

  static void reflect(eng::TypeBuilder<ThrowWeaponToPlayer>& t);
  void onActivate() override;
  void AttackOnPlayer();
  void ShowHitOverlay();
  void ShowLevelWin();
};
