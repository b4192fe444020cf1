/*
 * An enemy entering the volume switches the assigned Shower object off; other visitors and an
 * unset reference change nothing.
 */
#include "levels/prank_disable_shower.h"

#include "game/constant.h"

void DisableShower::reflect(eng::TypeBuilder<DisableShower>& t) { t.field("Shower", &DisableShower::Shower); }

void DisableShower::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (eng::GameObject* s = Shower.get()) s->setActive(false);
}

GLOOM_COMPONENT(DisableShower, eng::Component);
