/*
 * Looks Gloomling up afresh on each call, through the level spawner first and by tag second, and
 * builds the patrol lookup on that. Callers must be ready for null.
 */
#include "enemy/distract_target.h"

#include "enemy/way_point_movement.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/level_spawner.h"

namespace enemy {

eng::GameObject* gloomlingObject(eng::World& w) {
  if (auto* spawner = w.findObjectOfType<LevelSpawner>())
    if (eng::GameObject* g = spawner->gloomling.get()) return g;
  return w.findWithTag(Constant::TAG::ENEMY);
}

WayPointMovement* gloomlingPatrol(eng::World& w) {
  eng::GameObject* g = gloomlingObject(w);
  // Null covers both cases: no Gloomling, or one without a patrol.
  return g ? g->getComponent<WayPointMovement>() : nullptr;
}

void reportUnusable(const eng::Component& c, std::string_view what) {
  eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": " + c.gameObject().name() + " (" +
                  std::string(c.typeName()) + "): " + std::string(what));
}

}  // namespace enemy
