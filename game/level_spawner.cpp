/*
 * Decides which level to play, instantiates its template and sets up the scene from the LevelData
 * on it. onCreate settles the number, and onFirstFrame runs CreateLevel, which passes tools and
 * hints on, places the player and may start the enemy. The later steps depend on
 * currentLevelObject, so instantiateLevel has to succeed first. The chosen number is also kept in
 * Constant::CurrLevel, which the win screen reads.
 */
#include "game/level_spawner.h"

#include <algorithm>

#include "engine/core/statics.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "game/level_templates.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"

void LevelSpawner::reflect(eng::TypeBuilder<LevelSpawner>& t) {
  t.field("levelEp1", &LevelSpawner::levelEp1)
      .field("levelEp2", &LevelSpawner::levelEp2)
      .field("levelEp3", &LevelSpawner::levelEp3)
      .field("gloomling", &LevelSpawner::gloomling)
      .field("Player", &LevelSpawner::Player)
      .field("playerCam", &LevelSpawner::playerCam)
      .field("inventory", &LevelSpawner::inventory)
      .method("CreateLevel", &LevelSpawner::CreateLevel)
      .method("CreateExploreLevel", &LevelSpawner::CreateExploreLevel)
      .method("EnableGloomling", &LevelSpawner::EnableGloomling)
      .executionOrder(-1000);
}

void LevelSpawner::onCreate() {
  // A replay request wins over the stored level and is cleared once used, so the next load follows
  // the store again. It is needed after a win: winning level 4 stores 5, so playing 4 again takes
  // a ReplayLevel of 4.
  if (Constant::ReplayLevel > 0) {
    currentLevel = Constant::CurrLevel = Constant::ReplayLevel;
    Constant::ReplayLevel = 0;
  } else {
    currentLevel = Constant::CurrLevel = PreferenceManager::getCurrentLevel();
  }
}

void LevelSpawner::onFirstFrame() { CreateLevel(); }

// Any episode other than 2 or 3 uses the first list.
const std::vector<std::string>& LevelSpawner::getLevels() const {
  if (Constant::CurrEP == 3) return levelEp3;
  if (Constant::CurrEP == 2) return levelEp2;
  return levelEp1;
}

// Gives 0 while no level has been instantiated.
int LevelSpawner::GetEncounterTime() const { return currentLevelObject ? currentLevelObject->enemyCounterTime : 0; }

bool LevelSpawner::instantiateLevel() {
  const auto& levels = getLevels();
  // This check must stay ahead of the clamp: with no levels the bounds would be 1 and 0, and
  // std::clamp requires the lower not to exceed the upper.
  if (levels.empty()) {
    // Nothing to play in this episode: back to the menu rather than an empty house.
    const std::string why = "LevelSpawner: episode " + std::to_string(Constant::CurrEP) +
                            " has no levels; loading the menu instead of level " + std::to_string(currentLevel);
    eng::log::error(why);
    world().reportBuildFailure(why);
    world().loadScene(std::string(Constant::SCENE::MAIN_MENU));
    return false;
  }
  // The stored current level reads 16 once level 15 is won, and the store may hold anything a
  // damaged save left: never read past the episode. Play the nearest level that exists.
  const int count = static_cast<int>(levels.size());
  if (currentLevel < 1 || currentLevel > count) {
    const int clamped = std::clamp(currentLevel, 1, count);
    eng::log::warning("LevelSpawner: level " + std::to_string(currentLevel) + " does not exist in episode " +
                      std::to_string(Constant::CurrEP) + " (" + std::to_string(count) + " levels); playing level " +
                      std::to_string(clamped));
    // With 15 levels, 16 becomes 15 and 0 becomes 1. CurrLevel is changed too, so the win screen
    // counts progress from the level really played.
    currentLevel = Constant::CurrLevel = clamped;
  }
  // Levels count from 1 and the vector from 0; the clamp above keeps this index in range.
  const std::string& name = levels[currentLevel - 1];
  eng::GameObject* proto = LevelTemplates::load(world(), name);
  if (!proto) {
    const std::string why =
        "LevelSpawner: level " + std::to_string(currentLevel) + " (template \"" + name + "\") could not be loaded";
    eng::log::error(why);
    world().reportBuildFailure(why);
    return false;
  }
  eng::GameObject& instance = world().instantiate(*proto);
  levelObject_ = eng::Ref<eng::GameObject>(instance);
  currentLevelObject = eng::Ref<LevelData>(instance.getComponent<LevelData>());
  if (!currentLevelObject) {
    const std::string why = "LevelSpawner: template \"" + name + "\" has no LevelData on its root object";
    eng::log::error(why);
    world().reportBuildFailure(why);
    return false;
  }
  return true;
}

void LevelSpawner::placePlayer() {
  const eng::Transform* start = currentLevelObject->PlayerStartPosition.get();
  // A missing start point does not stop the level: the player and camera stay where they are and
  // CreateLevel goes on.
  if (!start) {
    eng::log::error("LevelSpawner: level " + std::to_string(currentLevel) + " has no PlayerStartPosition");
    return;
  }
  if (Player) Player->transform().setPositionAndRotation(start->position(), start->rotation());
  if (playerCam) playerCam->transform().setRotation(start->rotation());
}

void LevelSpawner::CreateLevel() {
  // The HUD may be missing, so each use of hud below tests it first.
  eng::GameObject* hudObject = world().findWithTag(Constant::TAG::HUD);
  HUD* hud = hudObject ? hudObject->getComponent<HUD>() : nullptr;
  if (Constant::CurrLevel <= 2 && hud && hud->WitchIndicator) hud->WitchIndicator->setActive(false);

  // On failure the problem has already been logged and reported; returning here keeps the
  // dereference below from meeting an empty reference.
  if (!instantiateLevel()) return;
  LevelData& level = *currentLevelObject;

  if (inventory) inventory->FetchAllTools(level.toolsForLevel);

  // Up to level 6 there is no hiding: the button goes, and so does the first child of the tagged
  // object, while that object itself stays active.
  if (Constant::CurrLevel <= 6) {
    if (eng::GameObject* hideModule = world().findWithTag("HideModule"))
      if (eng::Transform* first = hideModule->transform().child(0)) first->gameObject().setActive(false);
    if (hud && hud->HideBtn) hud->HideBtn->setActive(false);
  }

  eng::GameObject* hintObject = world().findWithTag(Constant::TAG::HINT);
  if (HintManager* hints = hintObject ? hintObject->getComponent<HintManager>() : nullptr) {
    if (Constant::CurrEP == 2) hints->HideHintBar();
    else hints->ShowHint(level.instructions, level.levelDataHintIndex, level.HintsDetails);
  }

  placePlayer();
  // With an opening cinematic the enemy is left alone here and needs a later call to
  // EnableGloomling.
  if (!level.isStartCinematicOn) EnableGloomling();
}

// Spawns the level and places the player as CreateLevel does, but hands out no tools, hides the
// hint bar and does not call EnableGloomling.
void LevelSpawner::CreateExploreLevel() {
  if (!instantiateLevel()) return;
  placePlayer();
  if (eng::GameObject* hintObject = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = hintObject->getComponent<HintManager>()) hints->HideHintBar();
}

void LevelSpawner::EnableGloomling() {
  if (!currentLevelObject || !gloomling) return;
  const LevelData& level = *currentLevelObject;
  // The enemy is switched off explicitly, as it may already be active in the scene.
  if (!level.shouldChildEnableInLevel) {
    gloomling->setActive(false);
    return;
  }
  if (const eng::Transform* start = level.ChildStartPosition.get())
    gloomling->transform().setPositionAndRotation(start->position(), start->rotation());
  // The order matters: it is moved first so that it does not appear at its old place, and the
  // patrol is set up once it is active. Without a ChildStartPosition it starts from where it
  // already stands.
  gloomling->setActive(true);
  if (auto* patrol = gloomling->getComponent<WayPointMovement>()) {
    patrol->Init(level.ChildlevelWayPoints, level.WaitBeforeWaypointMovement, level.ChildWaypointLoopMovement,
                 level.shouldChildMoveRandomly, false, level.enemyCounterTime);
  }
}

GLOOM_COMPONENT(LevelSpawner, eng::Component);
GLOOM_STATIC(LevelSpawner, currentLevel);
