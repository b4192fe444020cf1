/*
 * Checks the game's shared static state and names: which event lines reach the log under the
 * store-build flag, what a reset puts back, and that the tags and layers used by name are declared
 * in the shipped project settings. The values are static and outlive a single test, so the first
 * two tests reset them before looking, and the first one also clears the build flag once it is
 * done with it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/constant.h"

TEST(Constant, DesignEventsAreDebugLinesDroppedOnlyInStoreBuilds) {
  Constant::ResetToLaunchValues();
  eng::LogCapture log;
  Constant::LogDesignEvent("Level3:KeyRoom");
  Constant::LogProgressionEvent("Level3:Start");
  Constant::isAmazonBuild = true;
  Constant::LogDesignEvent("Level3:Dropped");
  Constant::LogProgressionEvent("Level3:Kept");
  Constant::isAmazonBuild = false;
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"event Is:: Level3:KeyRoom", "event Is:: Level3:Start",
                                                    "event Is:: Level3:Kept"}));
  for (const auto& l : log.lines()) EXPECT_EQ(l.level, eng::LogLevel::Info);
}

TEST(Constant, LaunchValuesAndNames) {
  // Two fields are dirtied first, so the 0 and the 10 expected of them below have to come from the
  // reset and not from their starting values.
  Constant::CurrEP = 2;
  Constant::EncounterTime = 45;
  Constant::ResetToLaunchValues();
  EXPECT_EQ(Constant::EncounterTime, 10);
  EXPECT_EQ(Constant::ReplayLevel, 0);
  EXPECT_EQ(Constant::CurrLevel, 0);
  EXPECT_EQ(Constant::CurrEP, 0);
  EXPECT_EQ(Constant::levelValue, 1);
  EXPECT_FALSE(Constant::isAmazonBuild);
  // Both manager tags must match the same scene tag.
  EXPECT_EQ(Constant::TAG::MANAGER, Constant::TAG::Manager);
  EXPECT_EQ(Constant::TAG::MANAGER, "Manager");
  EXPECT_EQ(Constant::SCENE::GAME_PLAY, "GamePlay");
  EXPECT_EQ(Constant::SCENE::MAIN_MENU, "Menu");
  EXPECT_EQ(Constant::SCENE::GAME_PLAY_SCIENTIST, "CrazyScientistGamePlay");
}

#include "engine/data/project_settings.h"

TEST(Constant, EveryTagIsDeclaredInTheProject) {
  eng::ProjectSettings s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.loadFile(GLOOM_SOURCE_DIR "/content/project.json", errors));
  using T = Constant::TAG;
  for (std::string_view tag :
       {T::PLAYER, T::DISABLESIGHT, T::ENEMY, T::POOL_HANDLER, T::HUD, T::INVENTORY, T::WAY_POINT, T::CineCam,
        T::COLLECTABLE, T::DOOR, T::HIDE_COl, T::PLAYER_CAM, T::DESTRUCTABLE, T::MANAGER, T::HINT, T::NPC,
        T::Penelope, T::Manager, T::Fruit})
    EXPECT_TRUE(s.hasTag(tag)) << tag;
  for (std::string_view tag : {"MainCamera", "HideModule", "BGsound", "DangerSound", "SecondaryCamera", "Collection"})
    EXPECT_TRUE(s.hasTag(tag)) << tag;
  // The two spellings of house are separate layers, and the house tests expect colliders on both.
  // A negative index fails the check.
  for (std::string_view layer : {"house", "House", "Player", "Enemy"}) EXPECT_GE(s.layerIndex(layer), 0) << layer;
}
