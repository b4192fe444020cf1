/*
 * Restyles a level button's caption on each activation by comparing its index with the unlocked
 * level; a locked button is left untouched.
 */
#include "game/button_loc_state_management.h"

#include "engine/ui/text.h"
#include "game/level_progress.h"

GLOOM_COMPONENT(ButtonLocStateManagement, eng::Component);

void ButtonLocStateManagement::reflect(eng::TypeBuilder<ButtonLocStateManagement>& t) {
  t.field("index", &ButtonLocStateManagement::index)
      .field("label", &ButtonLocStateManagement::label)
      .field("unlockedState", &ButtonLocStateManagement::unlockedState);
}

void ButtonLocStateManagement::onActivate() {
  const int unlocked = LevelProgress::unlockedLevel();
  // With level 4 unlocked, index 5 stops here, index 4 is current and index 3 finished.
  if (index > unlocked) return;
  const bool finished = index < unlocked;
  if (eng::Text* done = unlockedState.get()) done->gameObject().setActive(finished);
  if (eng::Text* l = label.get()) {
    l->setColor(eng::Color{0, 0, 0, 1});
    l->bold = !finished;
  }
}
