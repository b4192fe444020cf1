#pragma once
// Gloomling finds the rat: a moment later he jumps back (the reaction sound), says his line, and
// the level is won five seconds after.

#include "enemy/enemy_interaction.h"

namespace eng {
class SoundSource;
}
class HUD;

class RatReaction : public EnemyInteraction {
 public:
  eng::Ref<HUD> mHud;
  eng::Ref<eng::SoundSource> vandalizeReact, dialogue;
  bool once = false;

  static void reflect(eng::TypeBuilder<RatReaction>& t);
  void OnInteraction() override;
  void ChangeAnimation();
  void DialogueCall();
  void LevelComplete();
};
