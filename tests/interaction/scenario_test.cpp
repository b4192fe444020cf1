// The level scenarios (content/scenarios/level01_*, level02_*), run the way
// `gloomling --headless --scenario` runs them.

#ifdef GLOOM_INTERACTION_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace interaction_test {
namespace {

class LevelScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelScenario, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/interaction-scenario-prefs.sqlite");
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
  EXPECT_GT(result.passed, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenario,
                         ::testing::Values("level01_box_cage_bat_note", "level02_master_key"));

}  // namespace
}  // namespace interaction_test

#endif
