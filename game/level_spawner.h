#pragma once
// Decides which level this gameplay scene plays, instantiates that level's template and hands its
// record to the rest of the game: the player's and Gloomling's start poses, the carried-over tools,
// the instructions and hints, and Gloomling's patrol.
//
// Its creation call runs before every other component's (execution order -1000), so CurrLevel is
// already the level being played when anything else starts.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/level_data.h"
#include "interaction/inventory.h"

class LevelSpawner : public eng::Component {
 public:
  // The levels of each episode by template name (content/levels/<name>.json); element i is level i+1.
  std::vector<std::string> levelEp1, levelEp2, levelEp3;
  // The level this gameplay scene plays; keeps its value across scene loads until the next spawner.
  static inline int currentLevel = 1;
  eng::Ref<eng::GameObject> gloomling;
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> playerCam;
  eng::Ref<Inventory> inventory;
  // The record of the instantiated template; null until the level is created.
  eng::Ref<LevelData> currentLevelObject;

  static void reflect(eng::TypeBuilder<LevelSpawner>& t);

  void onCreate() override;
  void onFirstFrame() override;

  void CreateLevel();
  // Instantiates the level and places the player, with no tools, hints or Gloomling.
  void CreateExploreLevel();
  // Starts Gloomling's patrol, or removes Gloomling from a level without it.
  void EnableGloomling();
  const std::vector<std::string>& getLevels() const;
  int GetEncounterTime() const;

  // The template instance of the level, or null.
  eng::GameObject* levelObject() const { return levelObject_.get(); }

 private:
  // Instantiates the template of currentLevel and places the player; false when there is none.
  bool instantiateLevel();
  void placePlayer();
  eng::Ref<eng::GameObject> levelObject_;
};
