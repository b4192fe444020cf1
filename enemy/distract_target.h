#pragma once
// What the small distraction components share: Gloomling's object and its patrol, and the log line
// that names the level and the object when a component's list or reference cannot be used.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class WayPointMovement;

namespace enemy {

// Gloomling: the spawner's object when there is one, else the object tagged "Enemy".
eng::GameObject* gloomlingObject(eng::World& w);
WayPointMovement* gloomlingPatrol(eng::World& w);
// "Level N: <object>: <what>" on the error log.
void reportUnusable(const eng::Component& c, std::string_view what);

}  // namespace enemy
