#pragma once
// A game test with a local HTTP server and a settings file whose service addresses point at it.

#include <chrono>
#include <thread>

#include "engine/platform/download.h"
#include "game/game_fixture.h"
#include "local_http_server.h"
#include "services/service_settings.h"

namespace services_test {

class ServicesTest : public gt::GameTest {
 protected:
  testhttp::LocalServer server;

  void TearDown() override {
    ServiceSettings::setSettingsFile(GLOOM_CONTENT_DIR "/settings.json");
    gt::GameTest::TearDown();
  }
  // Points the services at the server (paths; empty: not configured).
  void configure(const std::string& remoteConfigPath, const std::string& collectorPath = "") {
    auto addr = [&](const std::string& p) { return p.empty() ? std::string() : server.url(p); };
    write("settings.json", "{\"services\": {\"remoteConfig\": \"" + addr(remoteConfigPath) + "\", \"collector\": \"" +
                               addr(collectorPath) + "\"}}");
    ServiceSettings::setSettingsFile(path("settings.json"));
  }
  // Delivers finished downloads until `cond` holds (or 5 s pass).
  template <class F>
  bool waitFor(F cond) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > until) return false;
      eng::net::downloads().deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
};

}  // namespace services_test
