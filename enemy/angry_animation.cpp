/*
 * Schedules the enemy's switch to its attack state on each activation.
 */
#include "enemy/angry_animation.h"

#include "enemy/enemy_animation_controller.h"
#include "enemy/scene_lookup.h"
#include "game/constant.h"

void AngryAnimation::reflect(eng::TypeBuilder<AngryAnimation>& t) {
  t.method("ChangeAnim", &AngryAnimation::ChangeAnim);
}

void AngryAnimation::onActivate() { callLater(&AngryAnimation::ChangeAnim, 5.0f); }

void AngryAnimation::ChangeAnim() {
  // Looked up when the delay ends, so an enemy that appears in the meantime is found.
  if (auto* a = enemy::onTagged<EnemyAnimationController>(world(), Constant::TAG::ENEMY))
    a->ChnageAnimationState(Enemy_States::Attack);
}

GLOOM_COMPONENT(AngryAnimation, eng::Component);
