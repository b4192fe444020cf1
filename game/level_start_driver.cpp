// Lets scripted runs (`gloomling --level N`, scenario scripts) start a level the way the menu's level
// button does: episode 1, CurrLevel and the stored current level set to N, then the gameplay scene.

#include <string>

#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "game/constant.h"
#include "game/preference_manager.h"

namespace {

bool startLevel(eng::World& world, int level, std::string& error) {
  if (level < 1) {
    error = "level numbers start at 1, got " + std::to_string(level);
    return false;
  }
  Constant::CurrEP = 1;
  Constant::CurrLevel = level;
  PreferenceManager::setCurrentLevel(level);
  if (!world.loadSceneNow(std::string(Constant::SCENE::GAME_PLAY))) {
    error = "the scene \"GamePlay\" could not be loaded";
    return false;
  }
  return true;
}

const bool registered = [] {
  eng::automation::drivers().startLevel = startLevel;
  return true;
}();

}  // namespace
