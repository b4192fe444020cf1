// The mini-game levels played through the headless runner's scenario scripts (content/scenarios/).

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"

namespace {

struct Play {
  const char* scenario;
  uint64_t seed;  // the generator's seed, as `--seed` gives it on the command line
};
void PrintTo(const Play& p, std::ostream* os) { *os << p.scenario; }

class MinigameScenarioTest : public ::testing::TestWithParam<Play> {};

TEST_P(MinigameScenarioTest, PassesEveryStep) {
  eng::LogCapture log;
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/minigame-scenario-prefs.sqlite");
  eng::prefs().deleteAll();
  Constant::ResetToLaunchValues();
  eng::random().setSeed(GetParam().seed);
  eng::World world;
  eng::SceneLoader loader;
  loader.installAsSceneSource(world);
  gloom::app::Script script;
  std::vector<std::string> errors;
  const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + GetParam().scenario + ".scenario";
  ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
  const auto result = gloom::app::runScript(script, world, eng::prefs());
  EXPECT_FALSE(result.aborted);
  EXPECT_EQ(result.failed, 0) << ::testing::PrintToString(log.texts());
  EXPECT_GT(result.passed, 4);
}

// Level 14 to its win: the dog lured off, the doll's curse sends the weapons at the charm, which
// floats free and is taken; and lost by a player caught going for the doll spot.
INSTANTIATE_TEST_SUITE_P(Level14, MinigameScenarioTest, ::testing::Values(Play{"level14_the_charm_floats_free", 1},
                                                                   Play{"level14_seen_with_the_doll", 1}));
// Level 7's food boxes, hidden by seed 1 in the TV room and the dining room, both found.
INSTANTIATE_TEST_SUITE_P(Level7, MinigameScenarioTest, ::testing::Values(Play{"level07_food_boxes_found", 1}));

}  // namespace

#endif
