#pragma once
// A test world in which levels are started as the menu's level button starts them: the game's own
// scenes from content/, a store of the test's own and the game's globals at their launch values.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "test_store.h"

namespace test_level {

class StartedLevel : public ::testing::Test {
 protected:
  explicit StartedLevel(std::string store) : store_(std::move(store)) {}

  eng::LogCapture log;
  eng::World world;
  eng::SceneLoader loader;

  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor(store_));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    loader.installAsSceneSource(world);
  }
  // Starts the level and runs its first two frames; the log is shown when it cannot start.
  void start(int level) {
    std::string error;
    ASSERT_TRUE(eng::automation::drivers().startLevel);
    ASSERT_TRUE(eng::automation::drivers().startLevel(world, level, error))
        << error << "\n" << ::testing::PrintToString(log.texts());
    world.runFrames(2);
  }

 private:
  std::string store_;
};

}  // namespace test_level
