// The scenario scripts that play the game on a real level (content/scenarios/),
// run the way `gloomling --headless --scenario` runs them.

#ifdef GLOOM_ENEMY_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace enemy_test {
namespace {

class ScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioTest, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/enemy-scenario-prefs.sqlite");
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
  EXPECT_GT(result.passed, 4);
}

INSTANTIATE_TEST_SUITE_P(Level7, ScenarioTest,
                         ::testing::Values("gloomling_catches", "gloomling_hide_in_time", "gloomling_finds_dawdler",
                                           "gloomling_sees_unhiding_player"));
// The player walks from the hall into two rooms and back with the stick and the look pad.
INSTANTIATE_TEST_SUITE_P(Level9, ScenarioTest, ::testing::Values("player_walks_the_hall", "level9_rules_and_quit"));
// A level 3 failure counter at its top stays there.
INSTANTIATE_TEST_SUITE_P(Level3, ScenarioTest, ::testing::Values("level3_fail_counter_holds"));

}  // namespace
}  // namespace enemy_test

#endif
