// The game's flow played through the headless runner: from the splash through the menu into the
// levels and back, the pause screen (and the settings opened from it) and the level-fail screen's
// Retry, the comfort settings and the subtitles.
#include <gtest/gtest.h>

#include "content_scenario.h"

namespace {

class FlowScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(FlowScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 9, .noErrorLines = true}); }

INSTANTIATE_TEST_SUITE_P(Flow, FlowScenario,
                         ::testing::Values("menu_to_level_two", "pause_and_resume", "fail_and_retry",
                                           "settings_are_kept", "comfort_settings", "subtitles", "pause_settings"));

// Gloomling's steps heard from the back corridor of level 9, named on the subtitle line with their
// side, and kept from pushing its scream off the line.
TEST(FootstepsScenario, PassesEveryStep) {
  test_content::playContentScenario("gloomling_footsteps", {.atLeast = 7, .noErrorLines = true});
}

}  // namespace
