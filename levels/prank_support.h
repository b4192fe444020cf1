#pragma once
// What the prank set-pieces share: the level win after a pause, the enlarged picture-in-picture
// view, and calls by name into components of set-pieces this build may not have (each says so on
// the log when the component is missing).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HUD;

namespace prank {

HUD* hud(eng::World& w);
// The HUD's level win `delay` seconds of game time from now; the HUD takes the first win only.
void winAfter(eng::Component& caller, float delay);
// The picture-in-picture view turned to its large size (the view on the object tagged
// "SecondaryCamera"); false when the level has none.
bool enlargePictureInPicture(eng::World& w);
// Calls `method` on the component of registered type `typeName` on `o`; false when there is none.
bool callOn(eng::GameObject& o, std::string_view typeName, std::string_view method);

}  // namespace prank
