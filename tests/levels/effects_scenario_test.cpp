// The room hazards played through the headless runner's scenario scripts (content/scenarios/): each
// hazard level lost by walking into it and won by putting it out of action first.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class HazardScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HazardScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 5}); }

INSTANTIATE_TEST_SUITE_P(Level10, HazardScenarioTest,
                         ::testing::Values("level10_into_the_flying_plates", "level10_bat_clears_the_dining_room"));
INSTANTIATE_TEST_SUITE_P(Level12, HazardScenarioTest,
                         ::testing::Values("level12_the_weapons_fly", "level12_glued_weapons"));

}  // namespace

#endif
