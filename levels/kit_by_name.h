#pragma once
// The kit's few reaches into parts of the game this build may not have yet (the objective pop-up,
// the warning line, the test HUD's button, the fruit game): found by registered type name and
// driven by name. A missing component is a line on the log and nothing else.

#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace kit::byname {

// ShowLevelObjective.ShowObjective on the given object, else on the scene's first one.
void showObjective(eng::World& w, eng::GameObject* objective);
// TestHud.ShowInteractionBtn / HideInteractionBtn.
void testHud(eng::World& w, std::string_view method);
// Fruits.shouldShoot = true: the fruit-throwing game may start.
void armFruits(eng::World& w);

}  // namespace kit::byname
