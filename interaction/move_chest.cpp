/*
 * Enables the chest's Animator on activation; with no chest or no Animator, nothing happens.
 */
#include "interaction/move_chest.h"

#include "engine/animation/animator.h"

void MoveChest::reflect(eng::TypeBuilder<MoveChest>& t) { t.field("Chest", &MoveChest::Chest); }

void MoveChest::onActivate() {
  if (Chest)
    if (auto* anim = Chest->getComponent<eng::Animator>()) anim->setEnabled(true);
}

GLOOM_COMPONENT(MoveChest, eng::Component);
