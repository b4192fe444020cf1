// The level scenarios (content/scenarios/level01_*, level02_*, the interaction glow), run the way
// `gloomling --headless --scenario` runs them.

#ifdef GLOOM_INTERACTION_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace interaction_test {
namespace {

class LevelScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 11}); }

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenario,
                         ::testing::Values("level01_box_cage_bat_note"));

// The glow follows the button on and off in a level as it is played.
TEST(GlowScenario, PassesEveryStep) { test_content::playContentScenario("interaction_highlight", {.atLeast = 8}); }

}  // namespace
}  // namespace interaction_test

#endif
