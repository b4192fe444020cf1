/*
 * An enemy entering the volume is put into the IDLE animation state through its
 * EnemyAnimationController. Only the animation state is changed here; an enemy without the
 * controller is left alone.
 */
#include "levels/prank_vandalize_animation_change.h"

#include "enemy/enemy_animation_controller.h"
#include "engine/core/game_object.h"
#include "game/constant.h"

void VandalizeAnimationChange::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (auto* anim = other.gameObject().getComponent<EnemyAnimationController>())
    anim->ChnageAnimationState(Enemy_States::IDLE);
}

GLOOM_COMPONENT(VandalizeAnimationChange, eng::Component);
