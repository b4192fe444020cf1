// The levels whose chains the scripted sequences complete, played to their wins through the headless
// runner's scenario scripts (content/scenarios/) as a player would.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class SequenceScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SequenceScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 10}); }

INSTANTIATE_TEST_SUITE_P(Level13, SequenceScenarioTest, ::testing::Values("level13_chocolate_trap"));
INSTANTIATE_TEST_SUITE_P(Level15, SequenceScenarioTest, ::testing::Values("level15_burn_and_escape"));

INSTANTIATE_TEST_SUITE_P(Level02, SequenceScenarioTest, ::testing::Values("level02_gloomling_comes_in_first"));

// Reached from level 7's fail screen; won by the operation.
INSTANTIATE_TEST_SUITE_P(ScientistLab, SequenceScenarioTest, ::testing::Values("scientist_lab_operation"));

// The living-room key's place is drawn at random: seed 7 puts it where the script looks.
TEST(SequenceScenarioSeeded, Level04CoffinOpens) {
  test_content::playContentScenario("level04_the_coffin_opens", {.seed = 7, .atLeast = 10});
}

}  // namespace

#endif
