// The door scenarios (content/scenarios/), played as `gloomling --headless --scenario FILE --seed N`
// plays them: the seed fixes where each key lies.
#ifdef GLOOM_DOOR_SCENARIOS

#include <gtest/gtest.h>

#include "content_scenario.h"

namespace door_test {
namespace {

struct Run {
  const char* file;
  uint64_t seed;
};

class DoorScenario : public ::testing::TestWithParam<Run> {};

TEST_P(DoorScenario, PassesEveryStep) {
  test_content::playContentScenario(GetParam().file, {.seed = GetParam().seed, .atLeast = 5});
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorScenario,
                         ::testing::Values(Run{"locked_living_room", 7},
                                           Run{"secret_door_lever", 1}, Run{"door_buttons_back_door", 1}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace door_test

#endif
