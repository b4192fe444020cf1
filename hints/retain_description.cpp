/*
 * Freezes time whenever the panel is activated and releases it when the continue button closes the
 * panel. The text is set on the first frame only, so showing the panel again pauses the game but
 * keeps the text.
 */
#include "hints/retain_description.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/level_spawner.h"
#include "hints/assistant_text.h"

void RetainDescription::reflect(eng::TypeBuilder<RetainDescription>& t) {
  t.field("DescriptionText", &RetainDescription::DescriptionText)
      .method("ContinueBtnPressed", &RetainDescription::ContinueBtnPressed);
}

void RetainDescription::onActivate() { world().setTimeScale(0); }

void RetainDescription::onFirstFrame() {
  if (eng::Text* text = DescriptionText.get())
    text->setText(AssistantText::forLevel(LevelSpawner::currentLevel, "RetainDescription"));
}

void RetainDescription::ContinueBtnPressed() {
  // Time must be restored here, because hiding the panel does not do it.
  world().setTimeScale(1);
  gameObject().setActive(false);
}

GLOOM_COMPONENT(RetainDescription, eng::Component);
