// The services as a player meets them, played through the headless runner.
#include <gtest/gtest.h>

#include "content_scenario.h"

#ifdef GLOOM_SERVICES_SCENARIOS

namespace {

class ServicesScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(ServicesScenario, PassesEveryStep) { test_content::playContentScenario(GetParam(), {.atLeast = 9}); }

INSTANTIATE_TEST_SUITE_P(Services, ServicesScenario, ::testing::Values("services_consent", "services_ads_in_play"));

}  // namespace
#endif
