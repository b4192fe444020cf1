/*
 * Sets a level button's two pictures from the unlocked level. With 5 unlocked, button 5 gets the
 * marker, button 6 the lock and button 4 neither.
 */
#include "game/level_screen.h"

#include "game/level_progress.h"

GLOOM_COMPONENT(LevelScreen, eng::Component);

void LevelScreen::reflect(eng::TypeBuilder<LevelScreen>& t) {
  t.field("index", &LevelScreen::index).field("LockedObj", &LevelScreen::LockedObj).field("currentObj", &LevelScreen::currentObj);
}

void LevelScreen::onActivate() {
  const int unlocked = LevelProgress::unlockedLevel();
  if (eng::GameObject* l = LockedObj.get()) l->setActive(index > unlocked);
  if (eng::GameObject* c = currentObj.get()) c->setActive(index == unlocked);
}
