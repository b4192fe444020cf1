#pragma once
// A level end on Gloomling's arrival: an object (a closing shot, a light) comes on and the level is
// won twenty seconds later.

#include "enemy/enemy_interaction.h"

class Next : public EnemyInteraction {
 public:
  eng::Ref<eng::GameObject> nextT;

  static void reflect(eng::TypeBuilder<Next>& t);
  void OnInteraction() override;
  void LevelEnd();
};
