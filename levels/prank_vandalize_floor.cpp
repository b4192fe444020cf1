/*
 * Registers LevelComplete by name so it can be called from outside the class; the call passes
 * straight to the shared win helper with no extra delay.
 */
#include "levels/prank_vandalize_floor.h"

#include "levels/prank_support.h"

void VandalizeFloor::reflect(eng::TypeBuilder<VandalizeFloor>& t) {
  t.field("vandelize", &VandalizeFloor::vandelize)
      .field("missTReaction", &VandalizeFloor::missTReaction)
      .method("LevelComplete", &VandalizeFloor::LevelComplete);
}

void VandalizeFloor::LevelComplete() { prank::winAfter(*this, 0); }

GLOOM_COMPONENT(VandalizeFloor, Interactable);
