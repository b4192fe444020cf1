#pragma once
// Gloomling eats the chilli: the cup goes to his mouth and back, he says his line, then the house
// speeds up as he runs about with his mouth on fire, and the level is won.

#include "enemy/enemy_interaction.h"

namespace eng {
class SoundSource;
}

class ChilliBowl : public EnemyInteraction {
 public:
  eng::Ref<eng::GameObject> Cup;
  bool once = true;
  eng::Ref<eng::SoundSource> dialogue;

  static void reflect(eng::TypeBuilder<ChilliBowl>& t);
  void OnInteraction() override;
  void Finish();

 private:
  eng::Routine eat();
};
