/*
 * Two routines run one after the other: the first reads the switch and starts the fetch, the
 * second polls the fetch once a frame, then stores its result and reads the switch again.
 */
#include "services/remote_config_data_fetcher.h"

#include "services/remote_config.h"
#include "services/services_system.h"

void RemoteConfigDataFetcher::reflect(eng::TypeBuilder<RemoteConfigDataFetcher>& t) { (void)t; }

void RemoteConfigDataFetcher::onFirstFrame() {
  ServicesSystem::ensure(world());
  startRoutine(InitRemoteData());
}

eng::Routine RemoteConfigDataFetcher::InitRemoteData() {
  co_await eng::wait(0.2f);
  RemoteConfig& rc = RemoteConfig::instance();
  // Registered before the fetch, so that a fetched "SwapPanels" that is not a boolean is dropped.
  rc.setDefaults({{"SwapPanels", false}});
  SwapPanels = rc.getBool("SwapPanels");
  fetchTask = rc.fetch();
  startRoutine(FetchRemoteConfigData());
}

eng::Routine RemoteConfigDataFetcher::FetchRemoteConfigData() {
  // Waits as long as the fetch takes; the download's own time-outs bound it.
  while (!fetchTask.done()) co_await eng::endOfFrame();
  RemoteConfig& rc = RemoteConfig::instance();
  rc.fetchAndActivate();
  SwapPanels = rc.getBool("SwapPanels");
}

GLOOM_COMPONENT(RemoteConfigDataFetcher, eng::Component);
