// The door scenarios (content/scenarios/), played as `gloomling --headless --scenario FILE --seed N`
// plays them: the seed fixes where each key lies.
#ifdef GLOOM_DOOR_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace door_test {
namespace {

struct Run {
  const char* file;
  uint64_t seed;
};

class DoorScenario : public ::testing::TestWithParam<Run> {};

TEST_P(DoorScenario, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/door-scenario-prefs-" +
                                       GetParam().file + ".sqlite");
  eng::prefs().deleteAll();
  Constant::ResetToLaunchValues();
  eng::random().setSeed(GetParam().seed);
  eng::World world;
  eng::SceneLoader loader;
  loader.installAsSceneSource(world);
  gloom::app::Script script;
  std::vector<std::string> errors;
  const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + GetParam().file + ".scenario";
  ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
  const auto result = gloom::app::runScript(script, world, eng::prefs());
  EXPECT_FALSE(result.aborted);
  EXPECT_EQ(result.failed, 0) << ::testing::PrintToString(log.texts());
  EXPECT_GT(result.passed, 4);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorScenario,
                         ::testing::Values(Run{"locked_living_room", 7}, Run{"level01_won_through_the_pad", 1},
                                           Run{"secret_door_lever", 1}, Run{"door_buttons_back_door", 1}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace door_test

#endif
