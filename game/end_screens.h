#pragma once
// What the level-complete, level-fail and pause screens share: the background sounds they silence
// and bring back, the overlay that fades in before the headline, and the scene loads they lead to.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace eng {
class Image;
class World;
}  // namespace eng

namespace end_screens {

// Every object tagged "BGsound".
std::vector<eng::Ref<eng::GameObject>> backgroundSounds(eng::World& w);
void setActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on);
void setActive(const eng::Ref<eng::GameObject>& object, bool on);
// The danger music stops for good once a screen is up: its source is disabled.
void disableDangerSound(eng::World& w);

// The overlay is switched on at alpha 0.1 and grows by 0.1 every 0.1 s of game time while its alpha
// is at most 1; the step after it passes 1 (the tenth value is 1.0000001 in single precision) ends
// the fade and shows the headline, about a second after the start.
eng::Routine fadeOverlayThenShow(eng::Ref<eng::Image> overlay, eng::Ref<eng::GameObject> head);
// Back to transparent and off, for the next time the screen is shown.
void clearOverlay(const eng::Ref<eng::Image>& overlay);

// The HUD's level win, for the triggers that end a level; false when the scene has no HUD.
bool winLevel(eng::World& w);

// The level a Retry replays: the one the spawner of this gameplay scene played.
void replayThisLevel();

}  // namespace end_screens
