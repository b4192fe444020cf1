// The online services' share of a frame while idle: the services' end-of-frame step (finished
// downloads handed over, the analytics queue asked whether a batch is due) with a collector
// configured, consent given and events queued but the next try backing off, and with nothing
// queued. Target: at most 5 us a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "services/analytics_service.h"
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

}  // namespace
