/*
 * Runs the analytics service against a local HTTP server whose handler can accept, refuse, stall
 * or cut off a batch. SetUp registers the handler, starts the server, writes its address to the
 * settings and only then opens the service on a database file. Tests give consent, log events and
 * call sendRound, then compare the service's queue with what the collector recorded. A hand-moved
 * clock drives the waits between retries. Further tests cover address rules, the process-wide
 * service and the log trigger.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "game/constant.h"
#include "game/preference_manager.h"
#include "services/ad_event_log.h"
#include "services/analytics_agent.h"
#include "services/analytics_service.h"
#include "services/services_system.h"
#include "services/trigger_for_log_event.h"
#include "services_fixture.h"

namespace {

// Every mode but Ok leaves the handler before the body is parsed, so a failed batch raises posts
// but adds nothing to taken.
enum class Collector { Ok, Error500, Hang, EarlyClose };

class AnalyticsTest : public services_test::ServicesTest {
 protected:
  std::mutex m;
  Collector mode = Collector::Ok;
  int posts = 0;
  std::map<int64_t, int> taken;        // event id -> times the collector took it (answered 2xx)
  std::map<int64_t, std::string> names;
  std::string installId;
  // Seconds as the service sees them. Tests add to it to get past a retry wait without really
  // waiting.
  double clock = 1000;
  AnalyticsService svc;

  void SetUp() override {
    services_test::ServicesTest::SetUp();
    server.svr.Post("/collect", [this](const httplib::Request& q, httplib::Response& r) {
      // The mode is copied so that the lock is released before the switch. Holding it through the
      // 400 ms sleep would block postCount and the other users of the mutex.
      Collector now;
      {
        std::lock_guard lk(m);
        ++posts;
        now = mode;
      }
      switch (now) {
        case Collector::Error500: r.status = 500; return;
        case Collector::Hang: std::this_thread::sleep_for(std::chrono::milliseconds(400)); return;
        case Collector::EarlyClose:
          // Promises a body and drops the connection before it.
          r.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
          return;
        case Collector::Ok: break;
      }
      const auto doc = nlohmann::json::parse(q.body);
      std::lock_guard lk(m);
      installId = doc.at("installId").get<std::string>();
      for (const auto& e : doc.at("events")) {
        ++taken[e.at("id").get<int64_t>()];
        names[e.at("id").get<int64_t>()] = e.at("name").get<std::string>();
      }
      r.set_content("{}", "application/json");
    });
    server.start();
    configure("", "/collect");
    svc.setClock([this] { return clock; });
    // Half the collector's 400 ms stall, so in Hang mode the send times out before the answer
    // comes.
    svc.setSendTimeoutMs(200);
    svc.open(path("analytics.db"));
  }
  void TearDown() override {
    svc.close();
    services_test::ServicesTest::TearDown();
  }
  // Runs the service's frame step until the send under way has ended.
  void sendRound() {
    svc.update();
    ASSERT_TRUE(waitFor([&] { return !svc.sending(); }));
  }
  int postCount() {
    std::lock_guard lk(m);
    return posts;
  }
};

TEST_F(AnalyticsTest, NothingIsQueuedOrSentBeforeConsent) {
  svc.logEvent("Main_Menu");
  svc.update();
  EXPECT_EQ(svc.queued(), 0u);
  EXPECT_FALSE(svc.sending());

  svc.setConsent(true);
  // With the Play_Button event that makes 121, sent as 50 + 50 + 21 in three posts. The loop
  // allows a fourth round, so one batch too many would show up in the post count.
  for (int i = 0; i < 120; ++i) svc.logEvent("Level completed", "level", i);
  svc.logEvent("Play_Button");
  EXPECT_EQ(svc.queued(), 121u);
  for (int round = 0; round < 4 && svc.queued() > 0; ++round) sendRound();
  EXPECT_EQ(svc.queued(), 0u);
  EXPECT_EQ(postCount(), 3);  // batches of at most 50
  ASSERT_EQ(taken.size(), 121u);
  for (const auto& [id, n] : taken) EXPECT_EQ(n, 1) << id;
  // The map is ordered by event id, so its last entry is the event logged last.
  EXPECT_EQ(names.rbegin()->second, "Play_Button");
  EXPECT_EQ(installId.size(), 32u);
  EXPECT_EQ(installId, PreferenceManager::GetAnalyticsInstallId());

  // A refusal takes back what was waiting and stops new events.
  svc.logEvent("Pause_Menu");
  svc.setConsent(false);
  svc.logEvent("Pause_Menu");
  EXPECT_EQ(svc.queued(), 0u);
  EXPECT_EQ(PreferenceManager::GetAnalyticsConsent(), 0);
}

TEST_F(AnalyticsTest, NoCollectorConfiguredSendsNothing) {
  // A second service is needed because svc was already opened with a collector in SetUp. The event
  // is still queued here, as consent alone decides that.
  AnalyticsService quiet;
  configure("", "");
  quiet.open(path("quiet.db"));
  quiet.setConsent(true);
  quiet.logEvent("Main_Menu");
  quiet.update();
  EXPECT_FALSE(quiet.sending());
  EXPECT_EQ(quiet.queued(), 1u);
  EXPECT_EQ(postCount(), 0);
}

TEST_F(AnalyticsTest, OnlyAnHttpsCollectorIsTakenExceptOnThisMachine) {
  // The numeric loopback address is the one exception to https, with or without a port. The name
  // localhost does not count, and 127.0.0.1.example.org shows that matching only the start of the
  // host would not be enough.
  for (const auto& [address, ok] : std::vector<std::pair<std::string, bool>>{
           {"https://collector.example.org/c", true},
           {"http://127.0.0.1:8080/c", true},
           {"http://127.0.0.1/c", true},
           {"http://collector.example.org/c", false},
           {"http://127.0.0.1.example.org/c", false},
           {"http://localhost:8080/c", false},
           {"ftp://collector.example.org/c", false},
           {"collector.example.org", false}})
    EXPECT_EQ(AnalyticsService::isAcceptableCollector(address), ok) << address;

  // A plain-http collector elsewhere is refused with a line naming it; the events wait, unsent.
  write("settings.json", R"({"services": {"collector": "http://collector.example.org/c"}})");
  ServiceSettings::setSettingsFile(path("settings.json"));
  AnalyticsService plain;
  plain.open(path("plain.db"));
  EXPECT_TRUE(log_.containsSubstring("collector \"http://collector.example.org/c\" refused"));
  plain.setConsent(true);
  plain.logEvent("Main_Menu");
  plain.update();
  EXPECT_FALSE(plain.sending());
  EXPECT_EQ(plain.queued(), 1u);
}

class CollectorDown : public AnalyticsTest, public ::testing::WithParamInterface<Collector> {};

// The clock starts at 1000, where the first send fails and an immediate update sends nothing. At
// 1002.1 the second try fails too. At 1004.2 another 2.1 seconds have passed, but the wait has
// grown, so nothing is sent.
TEST_P(CollectorDown, EventsSurviveARestartAndAreSentOnceWhenItIsBack) {
  svc.setConsent(true);
  svc.logEvent("Main_Menu");
  svc.logEvent("Hint_Rewarded", "hint", -1);
  svc.logEvent("Level completed4");
  mode = GetParam();
  sendRound();
  EXPECT_EQ(svc.queued(), 3u);
  EXPECT_TRUE(log_.containsSubstring("/collect")) << "the failure names the collector";

  // Backing off: no new try until the wait is over, then a longer wait after the next failure.
  svc.update();
  EXPECT_FALSE(svc.sending());
  clock += 2.1;
  sendRound();
  EXPECT_EQ(postCount(), 2);
  clock += 2.1;
  svc.update();
  EXPECT_FALSE(svc.sending());

  // The game is closed and started again; the collector is back.
  svc.close();
  {
    std::lock_guard lk(m);
    mode = Collector::Ok;
  }
  // Reopening the same file brings back the three events. The clock has not moved since the
  // refused try, so the send that follows also shows that the retry wait does not outlive a
  // restart.
  svc.open(path("analytics.db"));
  EXPECT_EQ(svc.queued(), 3u);
  sendRound();
  EXPECT_EQ(svc.queued(), 0u);
  ASSERT_EQ(taken.size(), 3u);
  for (const auto& [id, n] : taken) EXPECT_EQ(n, 1) << id;
  // Both further rounds find an empty queue. The total stays at three posts: two failures and one
  // success.
  sendRound();
  clock += 1000;
  sendRound();
  EXPECT_EQ(postCount(), 3);  // nothing more to send
}

INSTANTIATE_TEST_SUITE_P(Failures, CollectorDown,
                         ::testing::Values(Collector::Error500, Collector::Hang, Collector::EarlyClose),
                         [](const auto& i) {
                           // The returned text becomes part of the test name, where only letters,
                           // digits and underscores are allowed.
                           switch (i.param) {
                             case Collector::Error500: return std::string("Answers500");
                             case Collector::Hang: return std::string("Hangs");
                             default: return std::string("ClosesEarly");
                           }
                         });

// The game's own emitters and components reach the process's service.
TEST_F(AnalyticsTest, GameEventsAgentAndAdEventsReachTheQueue) {
  // The game's emitters log to this shared instance, not to the fixture's svc. It must be opened
  // and given consent before the first event, since events logged without consent are dropped.
  AnalyticsService& s = AnalyticsService::instance();
  s.open(path("game-analytics.db"));
  s.setConsent(true);
  Constant::LogProgressionEvent("Main_Menu");

  eng::World w;
  auto& go = w.createObject("Services");
  auto& agent = go.addComponent<AnalyticsAgent>();
  auto& ads = go.addComponent<AdEventLog>();
  EXPECT_TRUE(ads.call("ShowBannerAd"));
  w.runFor(0.3f, 1.0f / 60);
  EXPECT_EQ(agent.dependencyStatus, AnalyticsAgent::kAvailable);
  EXPECT_TRUE(agent.analyticsInitialized);
  EXPECT_TRUE(log_.contains("Logging a login event.login"));
  // The services' frame step sends them.
  EXPECT_TRUE(waitFor([&] {
    w.runFrames(1, 1.0f / 60);
    std::lock_guard lk(m);
    return taken.size() == 3;
  }));
  std::vector<std::string> sent;
  for (const auto& [id, name] : names) sent.push_back(name);
  // Names come out in id order, which is the order of logging: the direct call, the banner call,
  // then the agent's login during runFor.
  EXPECT_EQ(sent, (std::vector<std::string>{"Main_Menu", "ShowBanner", "login"}));
  // The collector has the batch before its answer is back on the main thread: wait for that answer.
  EXPECT_TRUE(waitFor([&] {
    w.runFrames(1, 1.0f / 60);
    return s.queued() == 0u;
  }));
  EXPECT_EQ(s.queued(), 0u);
  // The shared instance outlives the test, so it is closed before the fixture is torn down.
  s.close();
}

TEST_F(AnalyticsTest, LogTriggerFiresOnceForThePlayerCamera) {
  Constant::CurrLevel = 2;
  eng::World w;
  auto& cam = w.createObject("Cam");
  cam.setTag(std::string(Constant::TAG::PLAYER_CAM));
  auto& other = w.createObject("Enemy");
  auto& cc = cam.addComponent<TriggerForLogEvent>();  // any component of the entering object
  auto& oc = other.addComponent<TriggerForLogEvent>();

  // The player camera enters, but logEvent is empty. The trigger must not switch itself off, or it
  // would be spent without having reported anything.
  auto& silent = w.createObject("Silent").addComponent<TriggerForLogEvent>();
  silent.onTriggerEnter(cc);
  EXPECT_TRUE(silent.gameObject().activeSelf());  // no detail: nothing sent, stays armed

  auto& t = w.createObject("Trigger").addComponent<TriggerForLogEvent>();
  t.logEvent = "Attic:Reached:Door:1";
  // An object without the camera tag leaves the trigger active. The camera then fires it, the
  // current level is put in front of the text as "Level2:", and the object switches itself off so
  // it cannot fire again.
  t.onTriggerEnter(oc);
  EXPECT_TRUE(t.gameObject().activeSelf());
  t.onTriggerEnter(cc);
  EXPECT_TRUE(log_.contains("event Is:: Level2:Attic:Reached:Door:1"));
  EXPECT_FALSE(t.gameObject().activeSelf());
}

}  // namespace
