// The tutorial and hint scenarios (content/scenarios/), run the way `gloomling --headless --scenario`
// runs them: rewarded videos stay open until an "ad finish" or "ad close" step.

#ifdef GLOOM_HINTS_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace hints_test {
namespace {

class TutorialScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(TutorialScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 11}); }

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialScenario,
                         ::testing::Values("level1_walk_and_turn"));

}  // namespace
}  // namespace hints_test

#endif
