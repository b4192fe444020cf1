/*
 * Arrival switches the object on and queues LevelEnd, which asks the HUD for the win or reports
 * that there is none.
 */
#include "enemy/next.h"

#include "enemy/distract_target.h"
#include "enemy/scene_lookup.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"

void Next::reflect(eng::TypeBuilder<Next>& t) {
  t.field("nextT", &Next::nextT).method("LevelEnd", &Next::LevelEnd);
}

void Next::OnInteraction() {
  if (eng::GameObject* o = nextT.get()) o->setActive(true);
  // The name has to match the one registered in reflect.
  callLater("LevelEnd", 20.0f);
}

void Next::LevelEnd() {
  if (HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD)) hud->ShowLevelWin();
  else enemy::reportUnusable(*this, "no HUD to show the level win");
}

GLOOM_COMPONENT(Next, EnemyInteraction);
