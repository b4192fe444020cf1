#pragma once
// A cup tipped over the closet floor: the hint sparkle goes, the cup tilts, the sauce runs out for a
// moment and the empty cup is put away.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class PourCup : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> Sauce, Particle;
  static void reflect(eng::TypeBuilder<PourCup>& t);
  void onActivate() override;
  void ActiveSauce();
  void Finish();
};
