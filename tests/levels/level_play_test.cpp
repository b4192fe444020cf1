// Every level won and lost by a player's play: content/scenarios/levels/levelNN_win and levelNN_lose, and
// the whole episode from a fresh store (content/scenarios/episode1). These scripts may only do what a
// player can: after their start (a scene or level and preferences written before the first move) they
// walk, steer, look, tap, interact, watch videos and wait. A script that reaches into the game (a call,
// a teleport, a field or preference written mid-play) proves nothing about the game's fairness, so it
// fails here before it is played. Each one is played on several seeds: a win that needs a lucky draw is
// not a win a player can count on.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "content_scenario.h"

namespace {

namespace fs = std::filesystem;

// What the player has once the game is running; expectations only look.
bool isPlayerStep(const std::string& command) {
  static const std::set<std::string> kPlayer = {"stick",      "look",     "press",     "release", "tap",
                                                 "interact",   "walk",     "wait",      "screenshot",
                                                 "ad finish",  "ad close"};
  return kPlayer.count(command) > 0 || command.rfind("expect", 0) == 0;
}

bool isStartStep(const std::string& command) {
  return command == "scene" || command == "level" || command.rfind("pref ", 0) == 0;
}

// One line per step a player could not have taken, "file:line: `step` ...".
std::vector<std::string> stepsAPlayerLacks(const gloom::app::Script& script) {
  std::vector<std::string> problems;
  bool started = false;
  for (const auto& step : script.steps) {
    if (!started && isStartStep(step.command)) continue;
    if (isPlayerStep(step.command)) {
      started = true;
      continue;
    }
    problems.push_back(script.file + ":" + std::to_string(step.line) + ": `" + step.command + "` " +
                       (isStartStep(step.command) ? "after the player's first move" : "is not something a player can do"));
  }
  return problems;
}

TEST(PlayerOnlySteps, RefusesWhatAPlayerCannotDo) {
  struct Case {
    const char* text;
    bool allowed;
  };
  const Case cases[] = {
      {"pref clear\nlevel 3\nwait 4.5\ntap HUD/LevelObjectiveScreen/TapAnywhere\nwalk name:Key\ninteract\n"
       "stick 0 1 for 2\nlook 1 0 for 0.5\nad finish\nexpect event LevelWin within 30\n",
       true},
      {"scene Splash\nwait 1\nexpect active name:Menu\n", true},
      {"level 3\nwait 1\ncall HUD ShowLevelWin\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\nteleport tag:Player 0 1 0\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\nset tag:Player Transform.position [0, 1, 0]\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\nset static Constant.CurrLevel 4\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\npref int LevelLocked 15\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\nlevel 4\nexpect event LevelWin\n", false},
      {"level 3\nwait 1\ndeactivate name:Gloomling\nexpect event LevelWin\n", false},
  };
  for (const auto& c : cases) {
    gloom::app::Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(gloom::app::parseScript(c.text, "case.scenario", script, errors)) << c.text;
    EXPECT_EQ(stepsAPlayerLacks(script).empty(), c.allowed) << c.text;
  }
}

struct Play {
  std::string name;  // relative to content/scenarios/, without the extension
  uint64_t seed;
};

void PrintTo(const Play& play, std::ostream* os) { *os << play.name << " on seed " << play.seed; }

std::vector<Play> levelPlays() {
  std::vector<std::string> names;
  const fs::path root = fs::path(GLOOM_SOURCE_DIR) / "content" / "scenarios";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "levels", ec)) {
    if (entry.path().extension() == ".scenario") names.push_back("levels/" + entry.path().stem().string());
  }
  if (fs::exists(root / "episode1.scenario")) names.push_back("episode1");
  std::sort(names.begin(), names.end());
  std::vector<Play> plays;
  for (const auto& name : names) {
    for (uint64_t seed : {1u, 7u, 23u}) plays.push_back({name, seed});
  }
  return plays;
}

class LevelPlayTest : public ::testing::TestWithParam<Play> {};

TEST_P(LevelPlayTest, OnlyAPlayersStepsAndEveryOnePasses) {
  gloom::app::Script script;
  std::vector<std::string> errors;
  const std::string path = std::string(GLOOM_SOURCE_DIR) + "/content/scenarios/" + GetParam().name + ".scenario";
  ASSERT_TRUE(gloom::app::parseScriptFile(path, script, errors)) << ::testing::PrintToString(errors);
  const auto problems = stepsAPlayerLacks(script);
  ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  test_content::playContentScenario(GetParam().name, {.seed = GetParam().seed, .atLeast = 3});
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest, ::testing::ValuesIn(levelPlays()),
                         [](const ::testing::TestParamInfo<Play>& info) {
                           std::string id = info.param.name.substr(info.param.name.rfind('/') + 1);
                           return id + "_seed" + std::to_string(info.param.seed);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelPlayTest);

}  // namespace

#endif
