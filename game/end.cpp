/*
 * Turns the player's entry into this trigger into a delayed win, shown by the HUD.
 */
#include "game/end.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(End, eng::Component);

void End::reflect(eng::TypeBuilder<End>& t) {
  t.field("relatedEffects", &End::relatedEffects)
      .field("levelCompleteTime", &End::levelCompleteTime)
      .method("Show", &End::Show);
}

void End::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // The reference is resolved only here, and a level without effects still goes on to its win.
  if (eng::GameObject* fx = relatedEffects.get()) fx->setActive(false);
  callLater(&End::Show, levelCompleteTime);
}

void End::Show() { end_screens::winLevel(world()); }
