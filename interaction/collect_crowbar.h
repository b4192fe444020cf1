#pragma once
// The crowbar in its box: taking it arms the cage's volume, so the cage is only offered once the
// player holds the bar.

#include "interaction/interactable.h"

class CollectCrowbar : public Interactable {
 public:
  eng::Ref<eng::Collider> cageCollider;

  static void reflect(eng::TypeBuilder<CollectCrowbar>& t);
  void onInteraction() override;
};
