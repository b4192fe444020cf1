// The prank levels played through the headless runner's scenario scripts (content/scenarios/): each
// level whose chain is complete is won through its prank, and lost by a player seen setting it up.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace {

class PrankScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrankScenarioTest, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/levels-scenario-prefs.sqlite");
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

INSTANTIATE_TEST_SUITE_P(Level5, PrankScenarioTest,
                         ::testing::Values("level05_steal_the_toys", "level05_seen_in_the_playroom"));
INSTANTIATE_TEST_SUITE_P(Level7, PrankScenarioTest,
                         ::testing::Values("level07_dye_in_his_food", "level07_seen_at_the_pot"));
INSTANTIATE_TEST_SUITE_P(Level8, PrankScenarioTest,
                         ::testing::Values("level08_the_last_victims_picture", "level08_seen_taking_the_picture"));
// Level 14 as far as its chain goes: the dog lured away from the charm.
INSTANTIATE_TEST_SUITE_P(Level14, PrankScenarioTest, ::testing::Values("level14_lure_the_dog"));

}  // namespace

#endif
