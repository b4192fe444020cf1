#pragma once
// Plays a scenario of content/scenarios/ as `gloomling --headless --scenario FILE [--seed N]` plays it,
// for the suites that run the shipped scenarios under CTest: each scenario gets a store of its own
// (the suites' cases run as parallel processes), the game's globals start from their launch values,
// and rewarded videos wait for the script's `ad` steps, as in the runner.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#ifdef GLOOM_HAVE_ADS
#include "engine/ads/ads.h"
#endif

namespace test_content {

struct ScenarioOptions {
  std::optional<uint64_t> seed;  // as --seed
  int atLeast = 4;               // expectations that must pass: a script that checks little proves little
  bool noErrorLines = false;     // the run may not write a single error line
};

inline void playContentScenario(const std::string& name, const ScenarioOptions& o = {}) {
  eng::LogCapture log;
  // One store per scenario and seed: a scenario in a subfolder, or one played on several seeds, runs as
  // several processes at once.
  std::string storeName = name;
  for (char& c : storeName) {
    if (c == '/') c = '_';
  }
  if (o.seed) storeName += "-seed" + std::to_string(*o.seed);
  eng::PreferenceStore::setDefaultPath(std::string(GLOOM_TEST_BINARY_DIR) + "/scenario-" + storeName + ".sqlite");
  eng::prefs().deleteAll();
  Constant::ResetToLaunchValues();
  if (o.seed) eng::random().setSeed(*o.seed);
#ifdef GLOOM_HAVE_ADS
  eng::ads::useScriptedProvider();
#endif
  {
    eng::World world;
    eng::SceneLoader loader;
    loader.installAsSceneSource(world);
    gloom::app::Script script;
    std::vector<std::string> errors;
    const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + name + ".scenario";
    ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
    const auto result = gloom::app::runScript(script, world, eng::prefs());
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(result.failed, 0) << ::testing::PrintToString(log.texts());
    EXPECT_GE(result.passed, o.atLeast);
  }
#ifdef GLOOM_HAVE_ADS
  eng::ads::setProvider(nullptr);
#endif
  if (o.noErrorLines) {
    for (const auto& line : log.lines()) {
      EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
  }
}

}  // namespace test_content
