/*
 * Points the connectivity check at a chosen host and port through the settings file, then runs
 * frames until its callback reports. The cases cover a listening server, addresses that give no
 * answer, and the ping threshold read from the remote settings.
 */
#include <gtest/gtest.h>

#include "services/internet_connectivity.h"
#include "game/preference_manager.h"
#include "services/remote_config.h"
#include "services_fixture.h"

namespace {

class ConnectivityTest : public services_test::ServicesTest {
 protected:
  void probeAt(const std::string& host, int port) {
    write("settings.json", "{\"services\": {\"probeHost\": \"" + host + "\", \"probePort\": " + std::to_string(port) + "}}");
    ServiceSettings::setSettingsFile(path("settings.json"));
  }
  struct Result {
    int calls = 0;
    bool available = false;
    // Starts at -2 because -1 is a real result, meaning no answer.
    int time = -2;
  };
  InternetConnectivity::Callback record(Result& r) {
    return [&r](bool ok, const eng::net::TcpProbe& p) {
      ++r.calls;
      r.available = ok;
      r.time = p.time();
    };
  }
  // Frames of 1/60 s until the check ends (frame time counts towards the time-out, not real time).
  void runUntil(eng::World& w, const Result& r) {
    ASSERT_TRUE(waitFor([&] {
      w.runFrames(1, 1.0f / 60);
      return r.calls > 0;
    }));
  }
};

TEST_F(ConnectivityTest, ProbeAnswersWhenTheHostListensAndABusyCheckIsDropped) {
  server.start();
  probeAt("127.0.0.1", server.port());
  eng::World w;
  auto& c = w.createObject("Connectivity").addComponent<InternetConnectivity>();
  Result first, second;
  c.CheckInternetConnection(record(first));
  c.CheckInternetConnection(record(second));  // a check is running: dropped
  runUntil(w, first);
  // Extra frames give the second request time to report if it had been queued instead of dropped.
  w.runFrames(5, 1.0f / 60);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.available);
  EXPECT_GE(first.time, 0);
  EXPECT_EQ(second.calls, 0);
  EXPECT_TRUE(log_.containsSubstring("Ping is : "));
  EXPECT_FALSE(c.busy);
}

TEST_F(ConnectivityTest, UnansweredOrUnconfiguredStillReportsAvailable) {
  int closedPort;
  {
    // Started only to obtain a port number that nothing listens on once the block ends.
    testhttp::LocalServer gone;
    gone.start();
    closedPort = gone.port();
  }
  // A closed port, no configuration, and a port above the 65535 limit all end alike: available,
  // with a time of -1.
  for (const auto& [host, port] : {std::pair<std::string, int>{"127.0.0.1", closedPort}, {"", 0}, {"127.0.0.1", 70000}}) {
    probeAt(host, port);
    eng::World w;
    auto& c = w.createObject("Connectivity").addComponent<InternetConnectivity>();
    Result r;
    c.CheckInternetConnection(record(r));
    runUntil(w, r);
    EXPECT_TRUE(r.available) << host << ":" << port;
    EXPECT_EQ(r.time, -1) << host << ":" << port;
    EXPECT_TRUE(log_.contains("Ping is : -1"));
  }
}

TEST_F(ConnectivityTest, PingThresholdComesFromTheRemoteSettingsWhenPresent) {
  // Without stored settings the threshold is 130. The stored 220 is picked up only after another
  // restart, and by a newly added component, before any frame has run.
  RemoteConfig::instance().restart();
  {
    eng::World w;
    EXPECT_EQ(w.createObject("A").addComponent<InternetConnectivity>().ping, 130);
  }
  PreferenceManager::SetRemoteConfigActive(R"({"pingThreshold": 220})");
  RemoteConfig::instance().restart();
  eng::World w;
  EXPECT_EQ(w.createObject("B").addComponent<InternetConnectivity>().ping, 220);
  RemoteConfig::instance().restart();
}

}  // namespace
