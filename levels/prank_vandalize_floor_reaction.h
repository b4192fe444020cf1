#pragma once
// The wrecked floor: Gloomling walks onto it, freezes in fright (the cake on the floor), the
// reaction sound plays and the level is won five seconds later.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace eng {
class SoundSource;
}
class HUD;

class VandalizeFloorReaction : public eng::Component {
 public:
  static inline eng::Event fearAnimationCake;
  eng::Ref<HUD> mHud;
  eng::Ref<eng::SoundSource> vandalizeReact;

  static void reflect(eng::TypeBuilder<VandalizeFloorReaction>& t);
  void onTriggerEnter(eng::Component& other) override;
  void LevelComplete();
};
