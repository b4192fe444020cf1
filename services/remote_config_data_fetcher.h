#pragma once
// Reads the remote switch "SwapPanels" at start-up: the value in force now, then, once a fresh
// fetch is done, activates what was fetched (seen from the next start) and reads the switch again.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"

struct RemoteConfigFetchRun {
  eng::AsyncOperation fetchTask;  // the running fetch request
};

class RemoteConfigDataFetcher : public eng::Component, public eng::FreshOnCopy<RemoteConfigFetchRun> {
 public:
  static inline bool SwapPanels = false;

  static void reflect(eng::TypeBuilder<RemoteConfigDataFetcher>& t);
  void onFirstFrame() override;

  eng::Routine InitRemoteData();
  eng::Routine FetchRemoteConfigData();
};
