// The small triggers levels place to end themselves: who may set them off and how long the win waits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end.h"
#include "game/finish.h"
#include "game/level_complete2.h"
#include "game/level_end.h"
#include "game/level_end2.h"
#include "game/level_ending_situation.h"
#include "game/level_win.h"
#include "hud/hud.h"

namespace {

// One row per trigger component. The test body handles the component only as eng::Component&, so a
// new trigger needs a new row and no new test code.
struct Trigger {
  const char* name;
  std::function<eng::Component&(eng::GameObject&)> add;
  const char* enteringTag;   // "" : the trigger is not entered, it is switched on
  const char* enteringName;
  float winAfter;            // seconds; < 0: never
};

class LevelEndTriggers : public ::testing::TestWithParam<Trigger> {
 protected:
  eng::LogCapture log;
  eng::World world;
  HUD* hud = nullptr;
  eng::GameObject* win = nullptr;
  void SetUp() override {
    Constant::ResetToLaunchValues();
    auto& h = world.createObject("HUD");
    h.setTag("HUD");
    win = &world.createObject("LevelWinScreen", &h.transform());
    win->setActive(false);
    hud = &h.addComponent<HUD>();
    hud->LevelWinScreen = eng::Ref<eng::GameObject>(*win);
  }
};

// The winning moment is bracketed to a tenth of a second: still off 0.05 s before the delay ends,
// on 0.05 s after it. For End, with a delay of 2, the checks fall at 1.95 s and 2.05 s after the
// visitor enters.
TEST_P(LevelEndTriggers, WinTheLevelForTheRightVisitorAfterTheirDelay) {
  const Trigger c = GetParam();
  auto& t = world.createObject("Trigger");
  // The trigger stays inactive until its references are set, so Finish never runs without its
  // reached object.
  t.setActive(false);
  auto& reached = world.createObject("Reached");
  eng::Component& trigger = c.add(t);
  if (auto* f = dynamic_cast<Finish*>(&trigger)) f->reached = eng::Ref<eng::GameObject>(reached);
  t.setActive(true);
  world.step();
  auto& visitor = world.createObject(c.enteringName);
  if (*c.enteringTag) visitor.setTag(c.enteringTag);
  auto& stranger = world.createObject("Stranger");
  auto& body = visitor.addComponent<eng::Component>();
  auto& other = stranger.addComponent<eng::Component>();
  // The LevelWin row names no visitor, so this block is skipped and its countdown runs from being
  // switched on.
  if (*c.enteringTag || *c.enteringName) {
    trigger.onTriggerEnter(other);  // anyone else sets nothing off
    // For LevelEnd 12 s is shorter than its 15 s delay. A countdown begun by the stranger would
    // end 3 s after the visitor enters and fail the "too early" check below.
    world.runFor(12);
    EXPECT_FALSE(win->activeSelf()) << c.name << ": a stranger won the level";
    trigger.onTriggerEnter(body);
  }
  // Rows with no delay skip this check, since the time to run would be negative.
  if (c.winAfter > 0.05f) {
    world.runFor(c.winAfter - 0.05f);
    EXPECT_FALSE(win->activeSelf()) << c.name << " won too early";
  }
  world.runFor(0.1);
  EXPECT_TRUE(win->activeSelf()) << c.name;
}

// Gives every component type the same function signature, so the rows can store it in
// Trigger::add.
template <class T>
eng::Component& add(eng::GameObject& o) {
  return o.addComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, LevelEndTriggers,
    ::testing::Values(Trigger{"LevelComplete2", add<LevelComplete2>, "Player", "Body", 0},
                      Trigger{"LevelEnd2", add<LevelEnd2>, "Player", "Body", 0},
                      Trigger{"End", add<End>, "Player", "Body", 2},
                      Trigger{"LevelEnd", add<LevelEnd>, "Enemy", "Body", 15},
                      Trigger{"Finish", add<Finish>, "", "Neighbor", 10},
                      Trigger{"LevelWin", add<LevelWin>, "", "", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The two checks place the delay between 1.55 s and 1.65 s.
TEST(LevelEndingSituation, ShowsTheSpinnerAfterItsDelay) {
  eng::World world;
  auto& spinner = world.createObject("Spinner");
  spinner.setActive(false);
  auto& o = world.createObject("Ending");
  o.addComponent<LevelEndingSituation>().spinner = eng::Ref<eng::GameObject>(spinner);
  world.runFor(1.55);
  EXPECT_FALSE(spinner.activeSelf());
  world.runFor(0.1);
  EXPECT_TRUE(spinner.activeSelf());
}

}  // namespace
