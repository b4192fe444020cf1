/*
 * Picks the story text each time the loading screen is activated, from the episode, the replay
 * level or the current level.
 */
#include "hints/level_description.h"

#include "engine/ui/text.h"
#include "game/constant.h"
#include "hints/assistant_text.h"

void LevelDescription::reflect(eng::TypeBuilder<LevelDescription>& t) {
  t.field("Continue", &LevelDescription::Continue)
      .field("loadImg", &LevelDescription::loadImg)
      .field("DescriptionText", &LevelDescription::DescriptionText)
      .field("loaded", &LevelDescription::loaded);
}

void LevelDescription::onActivate() {
  eng::Text* text = DescriptionText.get();
  if (!text) return;
  // The order matters: episode 2 has one fixed text, even for a replay. Otherwise ReplayLevel 2
  // gives the text of level 2, while no replay and CurrLevel 3 give that of level 4.
  if (Constant::CurrEP == 2) text->setText("Explore the House...!!!");
  else if (Constant::ReplayLevel > 0) text->setText(AssistantText::forLevel(Constant::ReplayLevel, "LevelDescription"));
  // After a win CurrLevel still holds the level just won: the text is the next level's.
  else text->setText(AssistantText::forLevel(Constant::CurrLevel + 1, "LevelDescription"));
}

GLOOM_COMPONENT(LevelDescription, eng::Component);
