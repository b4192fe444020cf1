#pragma once
// The coloured soap poured into the pool: a moment later the bottle is gone and the water has taken
// its colour.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class ChangePoolColor : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> Bottle, Water, ChangedWater;
  static void reflect(eng::TypeBuilder<ChangePoolColor>& t);
  void onActivate() override;
  void ChangeColor();
};
