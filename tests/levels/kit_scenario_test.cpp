// The level scenarios that play through the kit: level 1's intro cut-scene and level 2's opening shot
// on the way to their steps, and level 7's time limit lost by waiting, run the way
// `gloomling --headless --scenario` runs them.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace kit_test {
namespace {

class KitScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(KitScenario, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/levels-kit-scenario-prefs.sqlite");
  eng::prefs().deleteAll();
  Constant::ResetToLaunchValues();
  eng::World world;
  eng::SceneLoader loader;
  loader.installAsSceneSource(world);
  gloom::app::Script script;
  std::vector<std::string> errors;
  const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + GetParam() + ".scenario";
  ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
  const auto result = gloom::app::runScript(script, world, eng::prefs());
  EXPECT_FALSE(result.aborted);
  EXPECT_EQ(result.failed, 0) << ::testing::PrintToString(log.texts());
  EXPECT_GT(result.passed, 8);
}

INSTANTIATE_TEST_SUITE_P(Levels, KitScenario,
                         ::testing::Values("kit_level01_intro", "kit_level02_opening", "kit_level07_time_runs_out"));

}  // namespace
}  // namespace kit_test

#endif
