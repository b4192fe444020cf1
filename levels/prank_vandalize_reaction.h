#pragma once
// Gloomling finds his room wrecked: the reaction sound, his angry line a second later, his anger
// pose, the picture-in-picture view enlarged; the level is won after the reaction's length.

#include "enemy/enemy_interaction.h"

namespace eng {
class SoundSource;
}
class HUD;

class VandalizeReaction : public EnemyInteraction {
 public:
  eng::Ref<HUD> mHud;
  eng::Ref<eng::SoundSource> vandalizeReact, dialogue;
  bool once = false;
  float Anim_time = 8;

  static void reflect(eng::TypeBuilder<VandalizeReaction>& t);
  void OnInteraction() override;
  void DialogueCall();
  void LevelComplete();
};
