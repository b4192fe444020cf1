/*
 * Runs state machines, clip players and timelines through simulated frames at 60 per second and
 * checks their states, clocks and events. The Anim fixture puts an Ears component and an Animator
 * on one object, and the events of the controller reach Ears through its registered names. A
 * parameter that is set shows its effect after the next world step, so those tests set, step and
 * then look. The loader tests need no running world for bad JSON: they compare the first error
 * with the expected text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/timeline_player.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Hears animation events.
class Ears : public eng::Component {
 public:
  std::vector<std::pair<std::string, float>> heard;  // method, world time
  int lastArg = 0;
  bool open = false;
  float glow = 0;
  void Footstep() { heard.emplace_back("Footstep", time().time()); }
  void Land() { heard.emplace_back("Land", time().time()); }
  // The number comes from the "arg" of the event, which is how a test sees that the argument
  // arrived.
  void Count(int n) {
    lastArg = n;
    heard.emplace_back("Count", time().time());
  }
  // Events look up methods and fields by these names. A field missing here cannot be set from a
  // controller, even if the class has it.
  static void reflect(eng::TypeBuilder<Ears>& t) {
    t.field("open", &Ears::open)
        .field("glow", &Ears::glow)
        .method("Footstep", &Ears::Footstep)
        .method("Land", &Ears::Land)
        .method("Count", &Ears::Count);
  }
};
GLOOM_COMPONENT(Ears, eng::Component);

// Walk holds only while State is 1; otherwise its own transition leads back to Idle. The two "*"
// transitions apply from any state, and Fear starts at 0.5, below the 0.9 that leads to Cower. The
// exitTime counts in lengths of the state, not in seconds: 1.0 on Hurt, which lasts 0.5 s, means
// after 0.5 s.
const char* kGuard = R"({
  "parameters": [ {"name": "State", "type": "int"}, {"name": "Sprint", "type": "bool"},
                  {"name": "Fear", "type": "float", "default": 0.5}, {"name": "Hit", "type": "trigger"} ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "length": 2, "loop": true,
     "events": [ {"time": 0.5, "method": "Footstep"}, {"time": 1.5, "method": "Footstep"} ]},
    {"name": "Run", "length": 1, "loop": true, "speed": 2},
    {"name": "Hurt", "length": 0.5, "events": [ {"time": 0, "method": "Count", "arg": 7} ]},
    {"name": "Cower", "length": 1}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [ {"param": "State", "op": "==", "value": 1} ]},
    {"from": "Walk", "to": "Run", "conditions": [ {"param": "Sprint", "value": true} ]},
    {"from": "Run", "to": "Walk", "conditions": [ {"param": "Sprint", "value": false} ]},
    {"from": "Walk", "to": "Idle", "conditions": [ {"param": "State", "op": "!=", "value": 1} ]},
    {"from": "*", "to": "Hurt", "conditions": [ {"param": "Hit"} ]},
    {"from": "*", "to": "Cower", "conditions": [ {"param": "Fear", "op": ">", "value": 0.9} ]},
    {"from": "Hurt", "to": "Idle", "exitTime": 1.0}
  ]
})";

// A parse error fails the calling test with its first message, but the function still returns what
// the parser gave, which is null for a bad controller.
std::shared_ptr<const eng::StateMachine> guard() {
  std::vector<std::string> errors;
  auto c = eng::parseStateMachine(kGuard, "guard.json", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return c;
}

struct Anim : ::testing::Test {
  // Declared before the world, so it exists when the world is built and is destroyed after it.
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* obj = nullptr;
  eng::Animator* anim = nullptr;
  Ears* ears = nullptr;
  void SetUp() override {
    obj = &world.createObject("Guard");
    ears = &obj->addComponent<Ears>();
    anim = &obj->addComponent<eng::Animator>();
    anim->setController(guard());
  }
};

TEST_F(Anim, EventsFireAtTheirMarksScaledByPlaybackSpeed) {
  // All three speeds run on the same animator and world. Each pass therefore clears what was
  // heard, restarts Walk and measures from its own start time.
  for (float speed : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    ears->heard.clear();
    anim->setInt("State", 1);  // or Walk goes straight back to Idle
    anim->play("Walk");
    anim->setSpeed(speed);
    float start = world.time().time();
    // The extra half-frame keeps rounding from ending the run one frame short of the loop. At
    // speed 2 this is 1 s and a bit, with marks due at 0.25 s and 0.75 s.
    world.runFor(2.0 / speed + 1.0 / 120);  // one loop and a half-frame
    // Walk marks at 0.5 s and 1.5 s of the clip: at 0.5/speed and 1.5/speed of game time, each in
    // the first frame whose advance reaches it.
    ASSERT_EQ(ears->heard.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      // Index 0 gives the mark at 0.5 and index 1 the one at 1.5. At speed 0.5 they fall due after
      // 1 s and 3 s of game time.
      float due = (0.5f + static_cast<float>(i)) / speed;
      float at = ears->heard[i].second - start;
      EXPECT_GE(at, due - 1e-4f);
      EXPECT_LT(at, due + 1.0f / 60);
    }
    world.runFor(2.0 / speed);  // the second loop fires them again
    // The list was not cleared in between, so this is two events from each of the two loops.
    EXPECT_EQ(ears->heard.size(), 4u);
  }
}

TEST_F(Anim, TransitionsFollowIntBoolFloatAndTriggerParameters) {
  // One row: a label for failures, the change to make, and the state expected after a single world
  // step.
  struct Step {
    const char* what;
    std::function<void(eng::Animator&)> set;
    const char* state;
  };
  // The rows form one continuous run: each starts from the state and parameters the row before
  // left behind. Moving, adding or removing a row changes what the later ones should expect.
  const Step steps[] = {
      {"nothing set", [](eng::Animator&) {}, "Idle"},
      {"State 1", [](eng::Animator& a) { a.setInt("State", 1); }, "Walk"},
      {"Sprint", [](eng::Animator& a) { a.setBool("Sprint", true); }, "Run"},
      {"Sprint off", [](eng::Animator& a) { a.setBool("Sprint", false); }, "Walk"},
      {"State 0", [](eng::Animator& a) { a.setInt("State", 0); }, "Idle"},
      {"Hit from anywhere", [](eng::Animator& a) { a.trigger("Hit"); }, "Hurt"},
      {"trigger consumed, exit time not reached", [](eng::Animator&) {}, "Hurt"},
      {"Fear over 0.9", [](eng::Animator& a) { a.setFloat("Fear", 0.95f); }, "Cower"},
      {"an any-state transition does not restart its own state", [](eng::Animator&) {}, "Cower"},
  };
  for (const Step& s : steps) {
    s.set(*anim);
    world.step();
    EXPECT_EQ(anim->currentState(), s.state) << s.what;
  }
  // Taking the transition to Hurt reset the trigger. If it stayed set, the any-state transition
  // would stay open.
  EXPECT_FALSE(anim->getBool("Hit"));
  // Cower was entered two steps ago, so its clock can show about 2/60 = 0.033 s at most.
  EXPECT_LT(anim->stateTime(), 0.05f);

  // Exit time: Hurt (0.5 s, no loop) goes back to Idle once it has played through.
  anim->setFloat("Fear", 0);
  // Fear comes down before this, since a value over 0.9 would send Hurt on to Cower instead of
  // letting it play through.
  anim->play("Hurt");
  // These 30 frames are the whole length of Hurt, yet the state has not changed at their end. The
  // move to Idle is seen within the next two frames.
  world.runFor(0.5);
  EXPECT_EQ(anim->currentState(), "Hurt");
  world.runFrames(2);
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(Anim, EventsPassTheirArgumentAndAMissingMethodIsAnError) {
  // The event of Hurt sits at time 0, so it fires in the same step that enters the state.
  anim->trigger("Hit");
  world.step();
  ASSERT_EQ(ears->heard.size(), 1u);
  EXPECT_EQ(ears->heard[0].first, "Count");
  EXPECT_EQ(ears->lastArg, 7);

  // The Animator keeps running without a receiver: the failed call shows up in the log and does
  // not stop the state machine.
  obj->removeComponent(*ears);
  world.step();
  anim->setInt("State", 1);
  anim->play("Walk");
  // Long enough for the mark at 0.5 s but not for the one at 1.5 s.
  world.runFor(0.6);
  EXPECT_TRUE(log.containsSubstring(
      "Animator on \"Guard\": the event of state \"Walk\" at 0.5 s calls \"Footstep\", which no component of the "
      "object has"));
}

TEST_F(Anim, AnEventMayWriteAFieldOfTheObject) {
  std::vector<std::string> errors;
  // The last two events are wrong for Ears, but the parser accepts them: names and types are
  // checked against the component when the event fires. Marks at 1.0 equal the state's length,
  // which is allowed; only later ones are refused.
  auto door = eng::parseStateMachine(
      R"({"states": [{"name": "Opening", "length": 1, "events": [
            {"time": 0.5, "set": "Ears.glow", "value": 2},
            {"time": 1.0, "set": "Ears.open", "value": true},
            {"time": 1.0, "set": "Ears.glow", "value": "bright"},
            {"time": 1.0, "set": "Ears.colour", "value": 1}]}]})",
      "door.json", errors);
  ASSERT_TRUE(door) << errors.front();
  anim->setController(door);
  // Past the mark at 0.5 s and before those at 1.0 s, so only the first write has happened.
  world.runFor(0.55);
  EXPECT_FLOAT_EQ(ears->glow, 2.0f);
  EXPECT_FALSE(ears->open);
  world.runFor(0.5);
  EXPECT_TRUE(ears->open);
  // The refused string left the value of the earlier event in place.
  EXPECT_FLOAT_EQ(ears->glow, 2.0f);
  EXPECT_TRUE(log.containsSubstring("sets \"Ears.glow\": string \"bright\" does not fit a field of type float"));
  EXPECT_TRUE(log.containsSubstring("sets \"Ears.colour\", but Ears has no such field"));
}

TEST_F(Anim, TimeScaleZeroAndDisablingHoldTheClock) {
  anim->play("Walk");
  world.setTimeScale(0);
  world.runFrames(30);
  // Compared exactly: the clock must not move at all, not even by a rounding error.
  EXPECT_EQ(anim->stateTime(), 0);
  world.setTimeScale(1);
  anim->setEnabled(false);
  world.runFrames(30);
  EXPECT_EQ(anim->stateTime(), 0);
  anim->setEnabled(true);
  world.runFrames(30);
  // Held time is not caught up: only the last 30 frames count, giving 0.5 s, and 0.5 of a 2 s
  // state is 0.25. State is not 1 here, so Walk may give way to Idle; both last 2 s, so the
  // figures suit either.
  EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4);
  EXPECT_NEAR(anim->progress(), 0.25f, 1e-4);
}

TEST_F(Anim, ParametersByNameWarnOnUnknownNamesAndTypesAndASwapResets) {
  anim->setInt("State", 1);
  // A wrong type and an unknown name are logged and ignored, and the valid State set just before
  // still leads to Walk.
  anim->setInt("Sprint", 3);
  anim->setBool("Nope", true);
  EXPECT_EQ(anim->getInt("State"), 1);
  EXPECT_FLOAT_EQ(anim->getFloat("Fear"), 0.5f);
  EXPECT_TRUE(log.containsSubstring("parameter \"Sprint\" is a bool, not a int"));
  EXPECT_TRUE(log.containsSubstring("no parameter \"Nope\" in controller \"guard.json\""));
  world.step();
  EXPECT_EQ(anim->currentState(), "Walk");

  std::vector<std::string> errors;
  // This controller reuses the name State with a default of 2. The old value was 1, so reading 2
  // after the swap shows that nothing is carried over.
  auto door = eng::parseStateMachine(
      R"({"parameters": [{"name": "State", "type": "int", "default": 2}],
          "states": [{"name": "Shut", "length": 1}, {"name": "Open", "length": 1}],
          "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"param": "State", "value": 3}]}]})",
      "door.json", errors);
  ASSERT_TRUE(door) << errors.front();
  anim->setController(door);
  EXPECT_EQ(anim->currentState(), "Shut");
  EXPECT_EQ(anim->getInt("State"), 2);
  EXPECT_FALSE(anim->hasParameter("Sprint"));
  // The condition wants 3, so the default of 2 keeps the door shut until this call.
  anim->setInt("State", 3);
  world.step();
  EXPECT_EQ(anim->currentState(), "Open");
}

TEST(AnimatorLoader, ErrorsNameTheFileAndThePlace) {
  // The message holds only the start of the first error expected for the text.
  struct Case {
    const char* json;
    const char* message;
  };
  // The messages give the place as a path with indexes from zero, such as states[0].events[0].time
  // for the first event of the first state.
  const Case cases[] = {
      {"{", "bad.json: not valid JSON"},
      {R"({"states": [{"name": "A", "length": 1e400}]})", "bad.json: not valid JSON"},  // too large for a double
      {R"({"states": []})", "bad.json: states: must be a list of at least one state"},
      {R"({"states": [{"name": "A", "length": 0}]})", "bad.json: states[0].length: must be more than 0 seconds"},
      {R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})", "bad.json: states[0]: unknown key \"lenght\""},
      {R"({"states": [{"name": "A", "length": 2, "events": [{"time": 2.5, "method": "X"}]}]})",
       "bad.json: states[0].events[0].time: 2.5 is past the state's length 2"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "bad.json: transitions[0].to: no state named \"B\""},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "*", "to": "A"}]})",
       "bad.json: transitions[0]: needs conditions or an exitTime"},
      {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "*", "to": "A", "conditions": [{"param": "P", "value": 1.5}]}]})",
       "bad.json: transitions[0].conditions[0].value: must be an integer for an int parameter, not 1.5"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "*", "to": "A", "conditions": [{"param": "T", "value": true}]}]})",
       "bad.json: transitions[0].conditions[0]: a trigger condition takes no op and no value"},
      {R"({"parameters": [{"name": "S", "type": "bool"}], "states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "*", "to": "A", "conditions": [{"param": "S", "op": ">", "value": true}]}]})",
       "bad.json: transitions[0].conditions[0].op: \">\" does not apply to the parameter \"S\""},
      {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "*", "to": "A", "conditions": [{"param": "P", "op": 1, "value": 1}]}]})",
       "bad.json: transitions[0].conditions[0].op: must be one of"},  // found by fuzzing: it threw
      {R"({"parameters": [{"name": "S", "type": "colour"}], "states": [{"name": "A", "length": 1}]})",
       "bad.json: parameters[0].type: \"colour\" is not one of int, float, bool, trigger"},
      {R"({"states": [{"name": "A", "length": 1}], "defaultState": "Z"})", "bad.json: defaultState: no state named \"Z\""},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0, "set": "Door", "value": 1}]}]})",
       "bad.json: states[0].events[0].set: \"Door\" must be \"Component.field\""},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0, "method": "X", "value": 1}]}]})",
       "bad.json: states[0].events[0]: \"value\" goes with \"set\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // A bad text must give both a null result and an error; a caller may test either one.
    EXPECT_EQ(eng::parseStateMachine(c.json, "bad.json", errors), nullptr) << c.message;
    ASSERT_FALSE(errors.empty()) << c.message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. "bad.json: not valid JSON" passes whatever detail follows it.
    EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
  }
  std::vector<std::string> errors;
  EXPECT_EQ(eng::loadStateMachineFile("/nonexistent/x.json", errors), nullptr);
  // Unlike an index in brackets, at() throws on an empty list, so a missing message fails the test
  // in a defined way.
  EXPECT_EQ(errors.at(0), "/nonexistent/x.json: cannot open the file");
}

TEST(AnimatorLoader, ControllersLoadByNameFromTheirFolder) {
  eng::LogCapture log;
  eng::StateMachineLibrary::instance().setDirectory(std::string(GLOOM_SOURCE_DIR) + "/tests/engine/animation/data");
  eng::World world;
  eng::GameObject& g = world.createObject("Lamp");
  auto& a = g.addComponent<eng::Animator>();
  a.setController("flicker");
  ASSERT_NE(a.controllerData(), nullptr) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(a.currentState(), "On");
  // A name stands for a JSON file of that name in the folder. When it cannot be opened the
  // animator drops its old controller too, leaving no data and an empty state name.
  a.setController("missing");
  EXPECT_EQ(a.controllerData(), nullptr);
  EXPECT_TRUE(log.containsSubstring("tests/engine/animation/data/missing.json: cannot open the file"));
  EXPECT_EQ(a.currentState(), "");
  world.step();  // an animator with no controller is inert
  // The library is a single shared instance, so the folder would otherwise stay set for later
  // tests.
  eng::StateMachineLibrary::instance().setDirectory("");
}

TEST(ClipPlayerTest, PlaysClipsByNameAndStopsAtTheEnd) {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* g;
  eng::ClipPlayer* p;
  {
    // The clips and the default are filled in before the batch ends, so the automatic start finds
    // them.
    eng::World::Batch batch(world);
    g = &world.createObject("Fan");
    p = &g->addComponent<eng::ClipPlayer>();
    p->clips = {{"Spin", 1.0f, true}, {"Stop", 0.5f, false}};
    p->defaultClip = "Spin";
  }
  EXPECT_TRUE(p->isPlaying("Spin"));  // played automatically
  // Two and a half rounds of the 1 s clip: a looped clip does not end by itself.
  world.runFor(2.5);
  EXPECT_TRUE(p->isPlaying("Spin"));
  EXPECT_TRUE(p->play("Stop"));
  world.runFor(0.45);
  EXPECT_TRUE(p->isPlaying());
  // 0.45 + 0.1 = 0.55 s, past the 0.5 s of a clip that does not loop.
  world.runFor(0.1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->play("Jump"));
  EXPECT_TRUE(log.containsSubstring("ClipPlayer on \"Fan\": no clip \"Jump\""));
}

TEST(TimelineTest, TellsWhenItStopped) {
  eng::World world;
  auto& g = world.createObject("Cutscene");
  auto& t = g.addComponent<eng::TimelinePlayer>();
  t.duration = 1.0f;
  int stopped = 0;
  t.stopped.add([&] { ++stopped; });
  t.play();
  world.runFor(0.9);
  EXPECT_TRUE(t.isPlaying());
  EXPECT_EQ(stopped, 0);
  // 0.9 + 0.15 = 1.05 s, just past the duration, so the timeline ends by itself and tells its
  // listeners once.
  world.runFor(0.15);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_EQ(stopped, 1);
  t.play();
  t.pause();
  // Twice the duration passes while paused, and the timeline neither ends nor calls back. The
  // explicit stop then does call back, even from the paused state.
  world.runFor(2);
  EXPECT_TRUE(t.isPaused());
  t.stop();
  EXPECT_EQ(stopped, 2);
  t.play();
  g.setActive(false);  // deactivation stops it quietly
  EXPECT_FALSE(t.isPlaying());
  EXPECT_EQ(stopped, 2);
}

}  // namespace
