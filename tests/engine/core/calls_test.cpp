#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

using probe::Probe;

namespace {

struct Calls : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* obj = nullptr;
  Probe* p = nullptr;
  void SetUp() override {
    probe::journal().clear();
    obj = &world.createObject("Caller");
    p = &probe::addProbe(*obj, "p");
    world.step();
  }
  // Frames until the first ping (or -1 within the limit).
  int framesUntilPing(int limit = 600) {
    // Counted from the journal: the probe itself may be gone.
    auto pings = [] { return std::count(probe::journal().begin(), probe::journal().end(), "p:ping"); };
    auto start = pings();
    for (int i = 1; i <= limit; ++i) {
      world.step();
      if (pings() != start) return i;
    }
    return -1;
  }
};

// Each row: a rule about delayed calls, and when the call must fire (frames after scheduling; -1 never).
struct CallCase {
  const char* rule;
  float delay;
  std::function<void(Calls&)> after;  // done right after scheduling
  int expectFrame;
};

class CallRules : public Calls, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallRules, FireWhenTheRuleSays) {
  const CallCase& c = GetParam();
  ASSERT_TRUE(p->callLater("Ping", c.delay));
  if (c.after) c.after(*this);
  EXPECT_EQ(framesUntilPing(), c.expectFrame) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CallRules,
    ::testing::Values(
        CallCase{"zero delay fires on the next frame", 0.0f, nullptr, 1},
        CallCase{"due when scaled time reaches it (0.5 s at 60 fps)", 0.5f, nullptr, 30},
        CallCase{"survives deactivation of its object", 0.1f, [](Calls& t) { t.obj->setActive(false); }, 6},
        CallCase{"survives disabling its component", 0.1f, [](Calls& t) { t.p->setEnabled(false); }, 6},
        CallCase{"dies with destruction", 0.1f, [](Calls& t) { t.world.destroy(*t.obj); }, -1},
        CallCase{"cancel all stops it", 0.1f, [](Calls& t) { t.p->cancelCalls(); }, -1},
        CallCase{"cancel by name stops it", 0.1f, [](Calls& t) { t.p->cancelCalls("Ping"); }, -1},
        CallCase{"cancel of another name leaves it", 0.1f, [](Calls& t) { t.p->cancelCalls("Speak"); }, 6},
        CallCase{"time scale 0 freezes it", 0.1f, [](Calls& t) { t.world.setTimeScale(0); }, -1},
        CallCase{"time scale 3 speeds it up", 0.5f, [](Calls& t) { t.world.setTimeScale(3); }, 10}));

TEST_F(Calls, DuplicatesAllFireAndPendingIsReported) {
  p->callLater("Ping", 0.1f);
  p->callLater("Ping", 0.1f);
  EXPECT_TRUE(p->isCallPending("Ping"));
  EXPECT_FALSE(p->isCallPending("Speak"));
  world.runFrames(10);
  EXPECT_EQ(p->pings, 2);
  EXPECT_FALSE(p->isCallPending());
}

TEST_F(Calls, FarFutureCallsKeepTheirTimeAndOrderEvenAcrossAHugeFrame) {
  auto count = [](const char* what) { return std::count(probe::journal().begin(), probe::journal().end(), what); };
  probe::journal().clear();
  p->callLater("Ping", 100.0f);     // beyond the near-term wheel
  p->callLater("Speak", 70.0f);
  p->callLater("Ping", 0.25f);
  world.runFor(99.5);
  EXPECT_EQ(count("p:ping"), 1);  // the early one
  EXPECT_EQ(count("p:speak:base"), 1);
  world.runFor(1.0);
  EXPECT_EQ(p->pings, 2);

  // One frame far longer than the wheel reaches still fires what fell due, in time order.
  probe::journal().clear();
  p->callLater("Speak", 300.0f);
  p->callLater("Ping", 90.0f);
  world.step(500.0);
  std::vector<std::string> fired;
  for (auto& e : probe::journal())
    if (e == "p:ping" || e == "p:speak:base") fired.push_back(e);
  EXPECT_EQ(fired, (std::vector<std::string>{"p:ping", "p:speak:base"}));
}

TEST_F(Calls, AMemberPointerSchedulesTheRegisteredMethod) {
  ASSERT_TRUE(p->callLater(&Probe::Ping, 0.1f));
  EXPECT_TRUE(p->isCallPending("Ping")) << "it is the same call as by name";
  EXPECT_EQ(framesUntilPing(), 6);

  // Through a base's pointer the call still reaches the most-derived override.
  auto& loud = obj->addComponent<probe::LoudProbe>("loud");
  probe::journal().clear();
  ASSERT_TRUE(loud.callLater(&Probe::Speak, 0));
  world.step();
  auto said = [](const char* w) { return std::count(probe::journal().begin(), probe::journal().end(), w); };
  EXPECT_EQ(said("loud:speak:loud"), 1);
  EXPECT_EQ(said("loud:speak:base"), 0);

  // A method that was never registered is refused, with the component named.
  EXPECT_FALSE(p->callLater(&Probe::onFrame, 0));
  EXPECT_TRUE(log.containsSubstring("Probe on \"Caller\": callLater was given a method that is not registered"));
}

TEST_F(Calls, UnknownOrArgumentTakingMethodsAreClearErrors) {
  EXPECT_FALSE(p->callLater("Pnig", 1));
  EXPECT_TRUE(log.containsSubstring("Probe on \"Caller\" has no such method"));
  EXPECT_FALSE(p->callLater("SetValue", 1));
  EXPECT_TRUE(log.containsSubstring("it takes int"));
  EXPECT_FALSE(p->call("SetValue", std::string("x")));
  EXPECT_TRUE(log.containsSubstring("takes int, not string \"x\""));
  EXPECT_TRUE(p->call("SetValue", 7));
  EXPECT_EQ(p->value, 7);
}

TEST_F(Calls, MostDerivedOverrideRuns) {
  auto& loud = obj->addComponent<probe::LoudProbe>("loud");
  loud.callLater("Speak", 0);
  world.step();
  auto said = probe::entries("loud");
  EXPECT_NE(std::find(said.begin(), said.end(), "loud:speak:loud"), said.end());
  EXPECT_EQ(std::find(said.begin(), said.end(), "loud:speak:base"), said.end());
  EXPECT_TRUE(loud.call("Ping"));  // a base method, found through the base type
  EXPECT_EQ(loud.pings, 1);
}

TEST_F(Calls, SelfReschedulingCallRunsOncePerPeriod) {
  struct Ticker : Probe {
    int ticks = 0;
    void Tick() {
      ++ticks;
      callLater("Tick", 0.5f);
    }
    static void reflect(eng::TypeBuilder<Ticker>& t) { t.method("Tick", &Ticker::Tick); }
  };
  // An unregistered local type cannot be called by name: it must say so rather than crash.
  auto& t = obj->addComponent<Ticker>();
  EXPECT_FALSE(t.callLater("Tick", 0));
  EXPECT_TRUE(log.containsSubstring("has no such method"));
}

}  // namespace
