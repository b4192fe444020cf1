// The scripted sequences played through the headless runner's scenario scripts (content/scenarios/):
// level 2's frozen opening, level 4's coffin and the scientist's lab reached from a lost level.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class SequenceScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SequenceScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 10}); }

INSTANTIATE_TEST_SUITE_P(Level02, SequenceScenarioTest, ::testing::Values("level02_gloomling_comes_in_first"));

// Reached from level 7's fail screen; won by the operation.
INSTANTIATE_TEST_SUITE_P(ScientistLab, SequenceScenarioTest, ::testing::Values("scientist_lab_operation"));

// Played on a seed of its own, as it always was.
TEST(SequenceScenarioSeeded, Level04CoffinOpens) {
  test_content::playContentScenario("level04_the_coffin_opens", {.seed = 7, .atLeast = 10});
}

}  // namespace

#endif
