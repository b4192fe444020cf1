/*
 * Stops a dog that enters this trigger and changes its animation state.
 */
#include "enemy/change_dog_anim.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_agent.h"

void ChangeDogAnim::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("Dog")) return;
  eng::Animator* a = other.gameObject().getComponent<eng::Animator>();
  // The animator on this object is used only when the dog has none.
  if (!a) a = getComponent<eng::Animator>();
  if (a) a->setInt("State", 3);
  // Playing, not running past the toy.
  if (auto* agent = other.gameObject().getComponent<eng::NavAgent>()) agent->speed = 0;
}

GLOOM_COMPONENT(ChangeDogAnim, eng::Component);
