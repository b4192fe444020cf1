#pragma once
// The washing machine: the player walks up, the dirty clothes go in, the door shuts, the drum turns,
// the door opens again and the clean clothes come out with the next place to use them.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

namespace eng {
class Animator;
}

class WashClothes : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::Animator> door, Machine;
  eng::Ref<eng::GameObject> DirtyCloth, CleanCloth, place;
  static void reflect(eng::TypeBuilder<WashClothes>& t);
  void onTriggerEnter(eng::Component& other) override;
  void put();
  void wash();
  void done();
  void Finish();
};
