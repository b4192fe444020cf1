// The levels whose chains the scripted sequences complete, played to their wins through the headless
// runner's scenario scripts (content/scenarios/) as a player would.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace {

class SequenceScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SequenceScenarioTest, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/levels-sequence-scenario-prefs.sqlite");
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

INSTANTIATE_TEST_SUITE_P(Level13, SequenceScenarioTest, ::testing::Values("level13_chocolate_trap"));
INSTANTIATE_TEST_SUITE_P(Level15, SequenceScenarioTest, ::testing::Values("level15_burn_and_escape"));

}  // namespace

#endif
