// The prank levels played through the headless runner's scenario scripts (content/scenarios/) as far
// as their chains go; the levels whose chain is complete are played to their win and their loss in
// content/scenarios/levels/ (tests/levels/level_play_test.cpp).

#ifdef GLOOM_LEVELS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class PrankScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrankScenarioTest, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 5}); }

// Level 14 as far as its chain goes: the dog lured away from the charm.
INSTANTIATE_TEST_SUITE_P(Level14, PrankScenarioTest, ::testing::Values("level14_lure_the_dog"));

}  // namespace

#endif
