// The mini-game levels played through the headless runner's scenario scripts (content/scenarios/).

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include <ostream>

#include "content_scenario.h"

namespace {

struct Play {
  const char* scenario;
  uint64_t seed;  // the generator's seed, as `--seed` gives it on the command line
};
void PrintTo(const Play& p, std::ostream* os) { *os << p.scenario; }

class MinigameScenarioTest : public ::testing::TestWithParam<Play> {};

TEST_P(MinigameScenarioTest, PassesEveryStep) {
  test_content::playContentScenario(GetParam().scenario, {.seed = GetParam().seed, .atLeast = 5});
}

// Level 7's food boxes, hidden by seed 1 in the TV room and the dining room, both found.
INSTANTIATE_TEST_SUITE_P(Level7, MinigameScenarioTest, ::testing::Values(Play{"level07_food_boxes_found", 11}));

}  // namespace

#endif
