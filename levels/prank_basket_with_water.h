#pragma once
// The basket of water over the door tips onto Gloomling: the barrel swings down, the splash and the
// water come on, and the level is won ten seconds later. Every arrival tips it again; only the first
// win counts.

#include "enemy/enemy_interaction.h"

class BasketWithWater : public EnemyInteraction {
 public:
  eng::Ref<eng::GameObject> Water, barrel, particleEffect, Temp;

  static void reflect(eng::TypeBuilder<BasketWithWater>& t);
  void OnInteraction() override;
  void Reaction();
  void LevelEnd();
};
