// The level scenarios that play through the kit: level 1's intro cut-scene and level 2's opening shot
// on the way to their steps, and level 7's time limit lost by waiting, run the way
// `gloomling --headless --scenario` runs them.

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace kit_test {
namespace {

class KitScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(KitScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 9}); }

INSTANTIATE_TEST_SUITE_P(Levels, KitScenario,
                         ::testing::Values("kit_level01_intro", "kit_level02_opening", "kit_level07_time_runs_out"));

}  // namespace
}  // namespace kit_test

#endif
