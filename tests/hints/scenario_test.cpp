// The tutorial and hint scenarios (content/scenarios/), run the way `gloomling --headless --scenario`
// runs them: rewarded videos stay open until an "ad finish" or "ad close" step.

#ifdef GLOOM_HINTS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace hints_test {
namespace {

class TutorialScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(TutorialScenario, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/hints-scenario-" + GetParam() +
                                       ".sqlite");
  eng::prefs().deleteAll();
  Constant::ResetToLaunchValues();
  eng::ads::useScriptedProvider();
  eng::World world;
  eng::SceneLoader loader;
  loader.installAsSceneSource(world);
  gloom::app::Script script;
  std::vector<std::string> errors;
  const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + GetParam() + ".scenario";
  ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
  const auto result = gloom::app::runScript(script, world, eng::prefs());
  eng::ads::setProvider(nullptr);
  EXPECT_FALSE(result.aborted);
  EXPECT_EQ(result.failed, 0) << ::testing::PrintToString(log.texts());
  EXPECT_GT(result.passed, 10);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialScenario,
                         ::testing::Values("level1_walk_and_turn", "level3_hint_to_key_room", "level5_hide_tutorial"));

}  // namespace
}  // namespace hints_test

#endif
