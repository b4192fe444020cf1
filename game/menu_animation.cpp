/*
 * Objects without the enemy tag are ignored; once on, the light is not switched off here when the
 * enemy leaves.
 */
#include "game/menu_animation.h"

#include "game/constant.h"

GLOOM_COMPONENT(MenuAnimation, eng::Component);

void MenuAnimation::reflect(eng::TypeBuilder<MenuAnimation>& t) { t.field("Light", &MenuAnimation::Light); }

void MenuAnimation::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (eng::GameObject* l = Light.get()) l->setActive(true);
}
