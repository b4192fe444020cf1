/*
 * An enemy entering the volume raises OnReachedAtRoom at once and starts the wait for the win. The
 * event is static, so its listeners hear every BlanketTrigger, not one chosen instance.
 */
#include "levels/prank_blanket_trigger.h"

#include "engine/core/game_object.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "levels/prank_support.h"

void BlanketTrigger::reflect(eng::TypeBuilder<BlanketTrigger>& t) {
  t.field("mHud", &BlanketTrigger::mHud).method("levelWinSituation", &BlanketTrigger::levelWinSituation);
}

void BlanketTrigger::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  OnReachedAtRoom.raise();
  callLater("levelWinSituation", 5.0f);
}

void BlanketTrigger::levelWinSituation() {
  // An assigned HUD is used directly; otherwise winAfter searches the world for one.
  if (HUD* h = mHud.get()) h->ShowLevelWin();
  else prank::winAfter(*this, 0);
}

GLOOM_COMPONENT(BlanketTrigger, eng::Component);
