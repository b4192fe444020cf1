// The online services' share of a frame while idle: the services' end-of-frame step (finished
// downloads handed over, the analytics queue asked whether a batch is due) with a collector
// configured, consent given and events queued but the next try backing off, and with nothing
// queued. Target: at most 5 us a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ads/ads.h"
#include "services/analytics_service.h"
#include "services/ar_display_ads.h"
#include "services/ar_rewarded_handler.h"
#include "services/cp_ads_manager.h"
#include "services/feed_document.h"
#include "services/fetch_ads_data.h"
#include "services/internet_connectivity.h"
#include "services/services_system.h"

namespace {

void setUpStore() {
  eng::log::setStdout(false);
  eng::PreferenceStore::setDefaultPath((std::filesystem::temp_directory_path() / "gloom-bench-services.sqlite").string());
  eng::prefs().deleteAll(true);
}

void BM_ServicesIdleFrame_NothingQueued(benchmark::State& state) {
  setUpStore();
  eng::World world;
  ServicesSystem& sys = ServicesSystem::ensure(world);
  AnalyticsService::instance().open("");
  for (auto _ : state) sys.endOfFrame(world);
  AnalyticsService::instance().close();
}
BENCHMARK(BM_ServicesIdleFrame_NothingQueued);

void BM_ServicesIdleFrame_QueuedBackingOff(benchmark::State& state) {
  setUpStore();
  eng::World world;
  ServicesSystem& sys = ServicesSystem::ensure(world);
  AnalyticsService& s = AnalyticsService::instance();
  // A collector that is not there: the first send fails and the queue waits out its back-off.
  s.setCollector("http://127.0.0.1:9/collect");
  s.open("");
  s.setConsent(true);
  for (int i = 0; i < 20; ++i) s.logEvent("Level completed", "level", i);
  sys.endOfFrame(world);
  while (s.sending()) sys.endOfFrame(world);
  for (auto _ : state) sys.endOfFrame(world);
  state.counters["queued"] = static_cast<double>(s.queued());
  s.close();
}
BENCHMARK(BM_ServicesIdleFrame_QueuedBackingOff);

// A whole frame of a world holding only the ad and cross-promotion components, idle (no feed
// configured, nothing showing): what they add to every frame of the game, with the world's own
// frame overhead included.
void BM_AdsAndPromotionIdleFrame(benchmark::State& state) {
  setUpStore();
  eng::ads::useScriptedProvider();
  eng::World world;
  world.createObject("Connectivity").addComponent<InternetConnectivity>();
  world.createObject("AdsDisplay").addComponent<AR_DisplayAds>();
  world.createObject("RewardedAds").addComponent<AR_RewardedHAndler>();
  eng::GameObject& cp = world.createObject("CrossPromotion");
  for (const char* child : {"Splash", "Banner", "Interstitial"}) world.createObject(child, &cp.transform());
  cp.addComponent<CP_AdsManager>();
  world.createObject("CrossPromotionFeed").addComponent<FetchAdsData>();
  world.runFrames(2, 1.0f / 60);
  for (auto _ : state) world.runFrames(1, 1.0f / 60);
  eng::ads::setProvider(nullptr);
}
BENCHMARK(BM_AdsAndPromotionIdleFrame);

// Reading a feed document of 64 KiB (the largest a download hands on): games with their package,
// category, colour and picture addresses. Target: at most 1 ms.
void BM_FeedDocument64KiB(benchmark::State& state) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  doc += "\t<key>NumberOfGames</key>\n\t<integer>0</integer>\n";
  for (int i = 0; doc.size() < 64 * 1024 - 400; ++i) {
    const std::string n = std::to_string(i);
    doc += "\t<key>Game" + n + "</key>\n\t<string>com.example.game" + n + "</string>\n";
    doc += "\t<key>Category" + n + "</key>\n\t<string>kids</string>\n";
    doc += "\t<key>BgColor" + n + "</key>\n\t<string>#141E3C</string>\n";
    doc += "\t<key>landIntImage" + n + "</key>\n\t<string>https://promo.example.org/art/game" + n + "_land.png</string>\n";
  }
  doc += "</dict>\n</plist>\n";
  size_t keys = 0;
  for (auto _ : state) {
    FeedDocument d = parseFeedDocument(doc);
    keys = d.values.size();
    benchmark::DoNotOptimize(d);
  }
  state.counters["bytes"] = static_cast<double>(doc.size());
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_FeedDocument64KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
