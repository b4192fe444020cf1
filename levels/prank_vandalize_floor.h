#pragma once
// The wrecked floor as an interactable: using it does nothing by itself; the floor's animation calls
// LevelComplete when it has played.

#include "interaction/interactable.h"

class VandalizeFloor : public Interactable {
 public:
  eng::Ref<eng::GameObject> vandelize, missTReaction;

  static void reflect(eng::TypeBuilder<VandalizeFloor>& t);
  void onInteraction() override {}
  void LevelComplete();
};
