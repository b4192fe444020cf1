// The prank levels played through the headless runner's scenario scripts (content/scenarios/): each
// level whose chain is complete is won through its prank, and lost by a player seen setting it up.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class PrankScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrankScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 5}); }

INSTANTIATE_TEST_SUITE_P(Level5, PrankScenarioTest,
                         ::testing::Values("level05_steal_the_toys", "level05_seen_in_the_playroom"));
INSTANTIATE_TEST_SUITE_P(Level7, PrankScenarioTest,
                         ::testing::Values("level07_dye_in_his_food", "level07_seen_at_the_pot"));
INSTANTIATE_TEST_SUITE_P(Level8, PrankScenarioTest,
                         ::testing::Values("level08_the_last_victims_picture", "level08_seen_taking_the_picture"));

}  // namespace

#endif
