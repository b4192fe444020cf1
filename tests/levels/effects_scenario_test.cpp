// The room hazards played through the headless runner's scenario scripts (content/scenarios/): each
// hazard level lost by walking into it and won by putting it out of action first.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace {

class HazardScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HazardScenarioTest, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/levels-hazard-scenario-prefs.sqlite");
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

INSTANTIATE_TEST_SUITE_P(Level10, HazardScenarioTest,
                         ::testing::Values("level10_into_the_flying_plates", "level10_bat_clears_the_dining_room"));
INSTANTIATE_TEST_SUITE_P(Level12, HazardScenarioTest,
                         ::testing::Values("level12_the_weapons_fly", "level12_glued_weapons"));

}  // namespace

#endif
