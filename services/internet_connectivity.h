#pragma once
// The connectivity check made before an advertisement: a reachability probe (a TCP connection to
// the configured "probeHost" and "probePort") that is waited for at most timeOut seconds of frame
// time. The callback is told "available" whether the probe answered or timed out; its time is only
// logged. With no probe host configured, no connection is made and the check finishes at once.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"
#include "engine/platform/reachability.h"

struct InternetConnectivityRun {
  float tempTime = 0;  // accumulated wait
  bool busy = false;   // a check is running
};

class InternetConnectivity : public eng::Component, public eng::FreshOnCopy<InternetConnectivityRun> {
 public:
  using Callback = std::function<void(bool isAvailable, const eng::net::TcpProbe& ping)>;
  static inline InternetConnectivity* _instance = nullptr;
  float timeOut = 1.0f;
  int ping = 130;

  static void reflect(eng::TypeBuilder<InternetConnectivity>& t);
  void onCreate() override;
  void onDestroy() override;

  // Dropped (the callback never runs) while a check is running.
  void CheckInternetConnection(Callback callback);
  // host:port; without the busy test.
  void CheckPing(const std::string& address, Callback callback);
  void PingFinished(const eng::net::TcpProbe& probe, const Callback& callback);

 private:
  eng::Routine StartPing(std::string host, int port, Callback callback);
};
