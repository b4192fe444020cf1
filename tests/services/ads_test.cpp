// Banners, interstitials and rewarded videos as the game asks for them, with the scripted provider
// and the connectivity check probing a real listening port on 127.0.0.1.
#include <gtest/gtest.h>

#include "engine/ads/ads.h"
#include "engine/platform/reachability.h"
#include "services/ad_enable.h"
#include "services/app_controller_ads.h"
#include "services/ar_ads_init.h"
#include "services/ar_display_ads.h"
#include "services/ar_rewarded_handler.h"
#include "services/cp_ads_manager.h"
#include "services/house_ads_provider.h"
#include "engine/render/image_decode.h"
#include "engine/ui/image.h"
#include "game/preference_manager.h"
#include "services/internet_connectivity.h"
#include "services_fixture.h"

namespace {

class AdsTest : public services_test::ServicesTest {
 protected:
  eng::World w;
  eng::ads::ScriptedProvider* ads = nullptr;
  AR_RewardedHAndler* handler = nullptr;
  AR_DisplayAds* display = nullptr;
  int rewards = 0;
  eng::Object rewardOwner;

  void SetUp() override {
    ServicesTest::SetUp();
    eng::net::setDeviceNetworkOverride(true);
    ads = &eng::ads::useScriptedProvider();
    server.start();
    write("settings.json",
          "{\"services\": {\"probeHost\": \"127.0.0.1\", \"probePort\": " + std::to_string(server.port()) + "}}");
    ServiceSettings::setSettingsFile(path("settings.json"));
    w.createObject("AdsSetup").addComponent<AR_AdsInit>();
    w.createObject("Connectivity").addComponent<InternetConnectivity>();
    handler = &w.createObject("RewardedAds").addComponent<AR_RewardedHAndler>();
    display = &w.createObject("AdsDisplay").addComponent<AR_DisplayAds>();
    w.runFrames(1, 1.0f / 60);
    AR_RewardedHAndler::addReward.add([this] { ++rewards; }, &rewardOwner);
  }
  void TearDown() override {
    AR_RewardedHAndler::addReward.clear();
    eng::net::setDeviceNetworkOverride(std::nullopt);
    eng::ads::setProvider(nullptr);
    ServicesTest::TearDown();
  }
  // Frames until the running connectivity check has finished.
  void settle() {
    ASSERT_TRUE(waitFor([&] {
      w.runFrames(1, 1.0f / 60);
      return !InternetConnectivity::_instance->busy;
    }));
  }
};

TEST_F(AdsTest, RewardedVideoPaysOnlyForAVideoWatchedToTheEndAndADoubleTapChecksOnce) {
  // Two requests at once: the second is dropped while the first check runs.
  handler->ShowRewardedVideo();
  handler->ShowRewardedVideo();
  settle();
  EXPECT_EQ(log_.count("Rewarded video ad has shown successful."), 1u);
  size_t pings = 0;
  for (const auto& l : log_.lines()) pings += l.text.rfind("Ping is : ", 0) == 0;
  EXPECT_EQ(pings, 1u);
  ASSERT_TRUE(ads->isOpen());

  // Left early: nothing.
  ads->close();
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(log_.contains("Rewarded video ad has been closed."));

  // Watched to the end: once, and not again for a second report of the end.
  handler->ShowRewardedVideo();
  settle();
  ads->finish();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->finish());
  EXPECT_EQ(rewards, 1);

  // Another component's video (the free-hint offer pays its own reward) pays nothing here.
  bool offerPaid = false;
  eng::ads::showRewarded(w, [&](eng::ads::AdEvent e) { offerPaid |= e == eng::ads::AdEvent::Finish; });
  ads->finish();
  EXPECT_TRUE(offerPaid);
  EXPECT_EQ(rewards, 1);

  // No one subscribed: a finished video grants nothing and nothing breaks.
  AR_RewardedHAndler::addReward.clear();
  handler->ShowRewardedVideo();
  settle();
  ads->finish();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, NoNetworkOrNoVideoLoadedShowsNothing) {
  eng::net::setDeviceNetworkOverride(false);
  handler->ShowRewardedVideo();
  display->ShowInterstitialAd();
  w.runFrames(5, 1.0f / 60);
  EXPECT_FALSE(ads->isOpen());
  EXPECT_EQ(ads->interstitialsShown(), 0);
  EXPECT_FALSE(log_.containsSubstring("Ping is : "));  // not even checked

  // A video already open: the next request finds none loaded and is skipped silently.
  eng::net::setDeviceNetworkOverride(true);
  handler->ShowRewardedVideo();
  settle();
  ASSERT_TRUE(ads->isOpen());
  handler->ShowRewardedVideo();
  settle();
  EXPECT_EQ(log_.count("Rewarded video ad has shown successful."), 1u);
}

TEST_F(AdsTest, AnInterstitialTriggerSwitchedOnTwiceQuicklyShowsOneAndTheBannerIsAtTheTop) {
  EXPECT_TRUE(ads->isBannerShowing());
  EXPECT_EQ(ads->bannerAlignment(), AR_AdsInit::kTop | AR_AdsInit::kHorizontalCentre);
  EXPECT_EQ(ads->bannerAlignment(), 10);

  eng::GameObject& screen = w.createObject("LevelWinScreen");
  screen.setActive(false);
  w.createObject("InterstitialTrigger", &screen.transform()).addComponent<Ad_enable>();
  screen.setActive(true);
  screen.setActive(false);
  screen.setActive(true);
  settle();
  w.runFrames(3, 1.0f / 60);
  EXPECT_EQ(ads->interstitialsShown(), 1);
  EXPECT_TRUE(ads->isInterstitialOpen());
  ads->close();
  EXPECT_TRUE(log_.contains("Interstitial ad closed"));

  display->ShowRectBanner();
  EXPECT_EQ(ads->bannerAlignment(), AR_AdsInit::kRight);
  display->HideBanner();
  EXPECT_FALSE(ads->isBannerShowing());
}

TEST_F(AdsTest, ASecondHandlerRemovesItselfAndTheFirstStays) {
  eng::GameObject& copy = w.createObject("RewardedAdsAgain");
  copy.addComponent<AR_RewardedHAndler>();
  w.runFrames(1, 1.0f / 60);
  EXPECT_EQ(w.find("RewardedAdsAgain"), nullptr);
  EXPECT_EQ(AR_RewardedHAndler::instance, handler);
}

TEST(AdsPrivacy, APlayerWhoMayBeUnderAgeGetsNothingPersonalised) {
  AR_AdsInit::SetPrivacy(true, true, true);
  EXPECT_FALSE(eng::ads::consent().personalised);
  EXPECT_FALSE(eng::ads::consent().saleAllowed);
  EXPECT_TRUE(eng::ads::consent().underAge);
  AR_AdsInit::SetPrivacy(true, false, false);
  EXPECT_TRUE(eng::ads::consent().personalised);
  EXPECT_FALSE(eng::ads::consent().saleAllowed);
}

TEST(AppControllerAdsTest, ConvertsBetweenTheReferenceLayoutAndTheScreen) {
  AppControllerAds::useScreen({1080, 1920});
  EXPECT_FLOAT_EQ(AppControllerAds::getMWidth(360), 540);
  EXPECT_FLOAT_EQ(AppControllerAds::getMHeight(640), 960);
  EXPECT_FLOAT_EQ(AppControllerAds::getRWidth(540), 360);
  EXPECT_FLOAT_EQ(AppControllerAds::getRHeight(960), 640);
  AppControllerAds::useScreen({0, 0});  // no window yet: the last size stays
  EXPECT_FLOAT_EQ(AppControllerAds::getMWidth(720), 1080);
  AppControllerAds::useScreen({720, 1280});
}

}  // namespace

namespace {

// On the desktop the interstitial between levels is the cross-promotion's, when the feed brought one.
TEST_F(AdsTest, TheHouseProviderShowsTheCrossPromotionsInterstitialAndHearsItClose) {
  eng::ads::setProvider(std::make_unique<HouseAdsProvider>(1.0f));
  EXPECT_FALSE(eng::ads::isInterstitialLoaded());  // no promotion manager yet
  eng::GameObject& root = w.createObject("CrossPromotion");
  w.createObject("Splash", &root.transform());
  w.createObject("Banner", &root.transform()).addComponent<eng::Image>();
  eng::GameObject& panel = w.createObject("Interstitial", &root.transform());
  panel.addComponent<eng::Image>();
  w.createObject("Picture", &panel.transform()).addComponent<eng::Image>();
  panel.setActive(false);
  auto& cp = root.addComponent<CP_AdsManager>();
  CP_AdsManager::interstitialPackages = {"com.maker.kart"};
  CP_AdsManager::interstitalLinks = {eng::PixelTextures::kPlaceholder};
  CP_AdsManager::bgColorsList = {"#102030"};
  CP_AdsManager::totalInterstitialLinks = 1;
  cp.RequestInterstitial();
  EXPECT_FALSE(eng::ads::isInterstitialLoaded());  // the feed did not switch it on ("CPF")
  PreferenceManager::SetCrossPromotionValue("CPF", "true");
  ASSERT_TRUE(eng::ads::isInterstitialLoaded());

  display->ShowInterstitialAd();
  settle();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(log_.contains("Interstitial ad shown"));
  cp.CancelInterstitial();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(log_.contains("Interstitial ad closed"));
  CP_AdsManager::Reset();
}

}  // namespace
