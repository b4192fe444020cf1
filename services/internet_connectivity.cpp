/*
 * Both checks start StartPing, which polls a TCP probe until it is done or the wait reaches
 * timeOut, then hands it to PingFinished. That one place clears the busy mark and the accumulated
 * wait before it calls back, so a callback may start the next check.
 */
#include "services/internet_connectivity.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/remote_config.h"
#include "services/service_settings.h"

void InternetConnectivity::reflect(eng::TypeBuilder<InternetConnectivity>& t) {
  t.field("timeOut", &InternetConnectivity::timeOut).field("ping", &InternetConnectivity::ping);
}

void InternetConnectivity::onCreate() {
  // The scene's value stays unless the remote settings hold the key; if what they hold is not an
  // integer in range, 100 is used.
  if (RemoteConfig::instance().has("pingThreshold")) ping = RemoteConfig::instance().getInt("pingThreshold", 100);
  if (!_instance) {
    _instance = this;
    if (!gameObject().transform().parent()) world().keepAcrossLoads(gameObject());
  }
}

void InternetConnectivity::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void InternetConnectivity::CheckInternetConnection(Callback callback) {
  if (busy) return;
  busy = true;
  startRoutine(StartPing(ServiceSettings::get("probeHost"), ServiceSettings::getInt("probePort", 0), std::move(callback)));
}

void InternetConnectivity::CheckPing(const std::string& address, Callback callback) {
  // Split at the last colon: "host:80" gives port 80. Without a colon, or with a port that cannot
  // be read, the probe is still started, with port 0.
  const auto colon = address.rfind(':');
  std::string host = colon == std::string::npos ? address : address.substr(0, colon);
  int port = 0;
  if (colon != std::string::npos) {
    try {
      port = std::stoi(address.substr(colon + 1));
    } catch (...) {
      eng::log::error("InternetConnectivity: \"" + address + "\" is not host:port");
    }
  }
  startRoutine(StartPing(std::move(host), port, std::move(callback)));
}

eng::Routine InternetConnectivity::StartPing(std::string host, int port, Callback callback) {
  // One millisecond above the wait in whole milliseconds: a timeOut of 1.0 gives the probe 1001.
  const eng::net::TcpProbe probe =
      eng::net::TcpProbe::start(host, port, static_cast<int>(timeOut * 1000.0f) + 1);
  while (!probe.done() && tempTime < timeOut) {
    tempTime += time().deltaTime();
    co_await eng::wait(0.05f);
  }
  PingFinished(probe, callback);
}

void InternetConnectivity::PingFinished(const eng::net::TcpProbe& probe, const Callback& callback) {
  busy = false;
  eng::log::info("Ping is : " + std::to_string(probe.time()));
  tempTime = 0;
  if (callback) callback(true, probe);
}

GLOOM_COMPONENT(InternetConnectivity, eng::Component);
