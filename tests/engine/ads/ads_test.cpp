// Rewarded videos: each provider reports one end per video, the card counts down on unscaled time
// and can be closed early, and the scripted provider waits for its step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/ads.h"
#include "engine/ads/rewarded_card.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

using eng::ads::AdEvent;

struct Ads : ::testing::Test {
  eng::World world;
  std::vector<AdEvent> seen;
  // The callback captures the fixture, so it must not be called once the fixture is gone. Every
  // call appends, so videos shown one after another in a test build up one list.
  eng::ads::AdCallback record() {
    return [this](AdEvent e) { seen.push_back(e); };
  }
  // The provider is shared by the whole process, not held by the world. Without this reset a
  // scripted or card provider would stay in place for the next test; null brings back the headless
  // one.
  void TearDown() override { eng::ads::setProvider(nullptr); }
};

TEST_F(Ads, TheHeadlessProviderPlaysEveryVideoToTheEndAtOnce) {
  EXPECT_EQ(eng::ads::provider().name(), "headless");
  EXPECT_TRUE(eng::ads::isRewardedLoaded());
  ASSERT_TRUE(eng::ads::showRewarded(world, record()));
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Finish}));
  EXPECT_STREQ(eng::ads::adEventName(AdEvent::Finish), "AdEventFinish");
}

TEST_F(Ads, TheScriptedProviderWaitsForItsStepAndTheListenersHearEverything) {
  auto& ads = eng::ads::useScriptedProvider();
  std::vector<AdEvent> heard;
  const int id = eng::ads::addListener([&](AdEvent e) { heard.push_back(e); });
  std::string error;
  auto& step = eng::automation::drivers().ad;
  ASSERT_TRUE(step);
  // With no video open the step fails, returning false and putting the reason in the string.
  EXPECT_FALSE(step(world, "finish", error));
  EXPECT_EQ(error, "no rewarded video is open");

  ASSERT_TRUE(eng::ads::showRewarded(world, record()));
  EXPECT_FALSE(eng::ads::isRewardedLoaded());  // one video at a time
  EXPECT_FALSE(eng::ads::showRewarded(world, record()));
  EXPECT_TRUE(step(world, "close", error));
  // The step has already ended the video, so a second close finds nothing open and reports
  // nothing.
  EXPECT_FALSE(ads.close());
  ASSERT_TRUE(eng::ads::showRewarded(world, record()));
  EXPECT_TRUE(step(world, "finish", error));
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Close, AdEvent::Shown, AdEvent::Finish}));
  // Listeners also hear a Loaded after each end, which the callback of the video does not get. The
  // refused show adds no event to either list.
  EXPECT_EQ(heard, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Close, AdEvent::Loaded, AdEvent::Shown,
                                         AdEvent::Finish, AdEvent::Loaded}));
  eng::ads::removeListener(id);

  eng::ads::setProvider(nullptr);
  EXPECT_FALSE(step(world, "finish", error));
  EXPECT_EQ(error, "the rewarded videos come from the headless provider, not a scripted one");
}

TEST_F(Ads, TheCardStopsGameTimeAndCountsDownToTheReward) {
  eng::ads::setProvider(std::make_unique<eng::ads::RewardedCardProvider>(3.0f));
  // Half speed, not 1, so the last check can tell restoring the old scale from resetting it.
  world.setTimeScale(0.5f);
  ASSERT_TRUE(eng::ads::showRewarded(world, record()));
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  eng::GameObject* card = world.find("RewardedCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(eng::ads::isRewardedLoaded());
  world.runFor(1.1);
  // 3 - 1.1 leaves 1.9 s, shown as 2, so the text does not drop the fraction.
  EXPECT_EQ(world.find("RewardedCard/Countdown")->getComponent<eng::Text>()->text, "Reward in 2");
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown}));
  world.runFor(2.0);
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Finish}));
  EXPECT_EQ(world.find("RewardedCard"), nullptr);
  EXPECT_TRUE(eng::ads::isRewardedLoaded());
  EXPECT_EQ(world.time().timeScale(), 0.5f);
}

TEST_F(Ads, ClosingTheCardEarlyGivesNoReward) {
  eng::ads::setProvider(std::make_unique<eng::ads::RewardedCardProvider>(5.0f));
  ASSERT_TRUE(eng::ads::showRewarded(world, record()));
  world.runFor(1.0);
  world.find("RewardedCard/CloseBtn")->getComponent<eng::Button>()->press();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  // One second plus six goes past the card's 5 s, so a countdown still running would add a Finish.
  world.runFor(6.0);
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Close}));
  // A card torn down with its world before the end is a close too.
  seen.clear();
  {
    eng::World other;
    ASSERT_TRUE(eng::ads::showRewarded(other, record()));
    // The video has 4.5 s left when the scope ends, so the Close comes from the world's
    // destruction.
    other.runFor(0.5);
  }
  EXPECT_EQ(seen, (std::vector<AdEvent>{AdEvent::Shown, AdEvent::Close}));
}

}  // namespace
