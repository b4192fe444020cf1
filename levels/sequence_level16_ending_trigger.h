#pragma once
// The way out of the burning house: the player reaching it starts the closing cut-scene, and the
// level is won when it has played.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class Level16EndingTrigger : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> CutScene;
  static void reflect(eng::TypeBuilder<Level16EndingTrigger>& t);
  void onTriggerEnter(eng::Component& other) override;
  void EndingCutscene();
};
