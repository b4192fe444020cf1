// The scenario scripts that play the game on a real level (content/scenarios/),
// run the way `gloomling --headless --scenario` runs them.

#ifdef GLOOM_ENEMY_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace enemy_test {
namespace {

class ScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 5}); }

INSTANTIATE_TEST_SUITE_P(Level7, ScenarioTest,
                         ::testing::Values("gloomling_catches", "gloomling_hide_in_time", "gloomling_finds_dawdler",
                                           "gloomling_sees_unhiding_player"));
// The player walks from the hall into two rooms and back with the stick and the look pad.
INSTANTIATE_TEST_SUITE_P(Level9, ScenarioTest, ::testing::Values("player_walks_the_hall", "level9_rules_and_quit"));
// A level 3 failure counter at its top stays there.
INSTANTIATE_TEST_SUITE_P(Level3, ScenarioTest, ::testing::Values("level3_fail_counter_holds"));

}  // namespace
}  // namespace enemy_test

#endif
