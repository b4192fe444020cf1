// The game's flow played through the headless runner: from the splash through the menu into the
// levels and back, the pause screen and the level-fail screen's Retry.
#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class FlowScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(FlowScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 9, .noErrorLines = true}); }

INSTANTIATE_TEST_SUITE_P(Flow, FlowScenario,
                         ::testing::Values("menu_to_level_two", "pause_and_resume", "fail_and_retry",
                                           "settings_are_kept", "comfort_settings", "subtitles"));

}  // namespace
