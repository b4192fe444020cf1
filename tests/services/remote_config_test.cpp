/*
 * Runs the remote configuration against a local server and checks when a fetched value takes
 * effect. Each simulated start reads the values stored as active, then fetches and activates a new
 * document, so a change shows one start later. Tests set the answer's body, status and delay, call
 * start once or twice, and compare the static SwapPanels flag, the service's getters and the log.
 * Bad, cut short or missing answers must leave the active values as they were.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "game/preference_manager.h"
#include "services/remote_config.h"
#include "services/remote_config_data_fetcher.h"
#include "services/services_system.h"
#include "services_fixture.h"

namespace {

class RemoteConfigTest : public services_test::ServicesTest {
 protected:
  std::string body = "{}";
  int status = 200;
  // Atomic because the server's thread counts requests and reads the delay while the test thread
  // polls or sets them.
  std::atomic<int> requests{0};
  std::atomic<int> delayMs{0};

  void SetUp() override {
    services_test::ServicesTest::SetUp();
    server.svr.Get("/config", [this](const httplib::Request&, httplib::Response& r) {
      ++requests;
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
      r.status = status;
      r.set_content(body, "application/json");
    });
    server.start();
    configure("/config");
    RemoteConfig::instance().restart();
    // A static flag, which would otherwise keep the value of the test before.
    RemoteConfigDataFetcher::SwapPanels = false;
  }

  // A start of the game: the service reads its active values afresh and the fetcher runs to its end.
  void start() {
    RemoteConfig::instance().restart();
    eng::World w;
    auto& f = w.createObject("RemoteConfig").addComponent<RemoteConfigDataFetcher>();
    ServicesSystem::ensure(w);
    // Waiting for a rise above this number proves that the server was really asked; a finished
    // task alone would not.
    const int before = requests;
    ASSERT_TRUE(waitFor([&] {
      w.runFrames(1, 1.0f / 60);
      return f.fetchTask.done() && requests > before;
    }));
    w.runFrames(3, 1.0f / 60);  // the second read comes at the end of the frame that saw the fetch done
  }
};

TEST_F(RemoteConfigTest, FetchedValueShowsFromTheNextStart) {
  body = R"({"SwapPanels": true, "pingThreshold": 250})";
  start();
  EXPECT_FALSE(RemoteConfigDataFetcher::SwapPanels);  // fetched and activated, but not for this run
  // The 100 is the default passed in, as the fetched 250 is not active in this run.
  EXPECT_EQ(RemoteConfig::instance().getInt("pingThreshold", 100), 100);

  body = R"({"SwapPanels": false})";
  start();
  EXPECT_TRUE(RemoteConfigDataFetcher::SwapPanels);  // the value activated last run
  EXPECT_EQ(RemoteConfig::instance().getInt("pingThreshold", 100), 250);

  // Makes the false fetched in the second run readable.
  RemoteConfig::instance().restart();
  EXPECT_FALSE(RemoteConfig::instance().getBool("SwapPanels"));
}

struct BadDoc {
  const char* name;
  int status;
  const char* body;
  const char* logged;
};

class RemoteConfigBadInput : public RemoteConfigTest, public ::testing::WithParamInterface<BadDoc> {};

TEST_P(RemoteConfigBadInput, KeepsWhatWasActive) {
  // A good document made SwapPanels true earlier.
  PreferenceManager::SetRemoteConfigActive(R"({"SwapPanels": true, "pingThreshold": 300})");
  const BadDoc c = GetParam();
  status = c.status;
  body = c.body;
  // Two starts are needed: a bad document wrongly taken over in the first would show only in the
  // second.
  start();
  start();
  EXPECT_TRUE(RemoteConfigDataFetcher::SwapPanels) << c.name;
  EXPECT_TRUE(log_.containsSubstring(c.logged)) << c.name;
  EXPECT_EQ(RemoteConfig::instance().getInt("pingThreshold", 100), 300) << c.name;
}

// ServerError carries valid JSON, so only its status can be the reason to refuse it. The names
// become part of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteConfigBadInput,
    ::testing::Values(BadDoc{"NotJson", 200, "<html>oops</html>", "not a JSON object"},
                      BadDoc{"Truncated", 200, R"({"SwapPanels": tr)", "not a JSON object"},
                      BadDoc{"Array", 200, "[true]", "not a JSON object"},
                      BadDoc{"ServerError", 500, "{\"SwapPanels\": false}", "answered 500"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(RemoteConfigTest, AFetchCutShortByLeavingTheMenuIsNotActivated) {
  body = R"({"SwapPanels": true})";
  // Holds the answer back long enough for the world to go away between request and reply.
  delayMs = 300;
  {
    eng::World menu;
    menu.createObject("RemoteConfig").addComponent<RemoteConfigDataFetcher>();
    ServicesSystem::ensure(menu);
    ASSERT_TRUE(waitFor([&] {
      menu.runFrames(1, 1.0f / 60);
      return requests > 0;
    }));
  }  // the player leaves the menu while the answer is on its way
  // Without this wait the checks below could pass merely because the answer had not come in yet.
  ASSERT_TRUE(waitFor([&] { return eng::net::downloads().pending() == 0; }));
  EXPECT_FALSE(eng::prefs().hasKey("RemoteConfigActive"));
  RemoteConfig::instance().restart();
  EXPECT_FALSE(RemoteConfig::instance().getBool("SwapPanels"));
}

// One value of the wrong kind does not spoil the document: pingThreshold still arrives as 180.
TEST_F(RemoteConfigTest, WrongKindsAreDroppedOneByOne) {
  body = R"({"SwapPanels": "no", "pingThreshold": 180, "nested": {"a": 1}})";
  start();
  start();
  EXPECT_FALSE(RemoteConfigDataFetcher::SwapPanels);
  EXPECT_TRUE(log_.containsSubstring("\"SwapPanels\": \"no\" is not the kind of value"));
  EXPECT_TRUE(log_.containsSubstring("\"nested\""));
  EXPECT_EQ(RemoteConfig::instance().getInt("pingThreshold", 100), 180);
}

TEST_F(RemoteConfigTest, NeverFetchedOrNotConfiguredGivesTheDefaults) {
  status = 404;
  start();
  EXPECT_FALSE(RemoteConfigDataFetcher::SwapPanels);
  start();
  EXPECT_FALSE(RemoteConfigDataFetcher::SwapPanels);
  EXPECT_FALSE(eng::prefs().hasKey("RemoteConfigActive"));

  // Nothing configured: no request at all, and the routine still ends with the default.
  configure("");
  const int before = requests;
  RemoteConfig::instance().restart();
  eng::World w;
  auto& f = w.createObject("RemoteConfig").addComponent<RemoteConfigDataFetcher>();
  // Half a second is about 30 frames. There is no request to wait for, so the test runs a fixed
  // time.
  w.runFor(0.5f, 1.0f / 60);
  EXPECT_TRUE(f.fetchTask.done());
  EXPECT_EQ(requests, before);
  EXPECT_FALSE(RemoteConfigDataFetcher::SwapPanels);
}

}  // namespace
