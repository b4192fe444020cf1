/*
 * Runs small scenario scripts through the parser and the runner and compares the exact error
 * lines, report lines and counts that come back. Most tests share a fixture that writes a tiny
 * project to a temporary directory, loads scenes from it into a world, and empties the
 * process-wide input drivers so that a test can install its own. A reflected test component gives
 * the scripts fields to read and methods to call. A derived fixture goes one layer up, from
 * command-line options to the exit code, and one test holds the step table against its
 * documentation. The last two blocks are compiled only with their modules and use real widgets, an
 * animator and sound sources.
 */
#include "app/scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"

namespace fs = std::filesystem;

namespace apptest {

// A small component with one method of each argument kind, for the scripts below.
class Switch : public eng::Component {
 public:
  // Raised by Add and Bump and overwritten by "set Lamp Switch.count"; scripts read it back to
  // prove that a call or a delayed call really ran.
  int count = 0;
  float level = 0.5f;
  std::string label = "off";
  eng::Vec3 spot{1, 2, 3};
  // Scripts give and compare this reference as text: a root object reads as "Door", a child by its
  // path, as in "Room/Shelf".
  eng::Ref<eng::GameObject> partner;
  // Flips the object's own flag, not the effective state that also depends on its parents. Scripts
  // call it once, after which the Lamp must still be found by its tag although it is inactive.
  void Toggle() { gameObject().setActive(!gameObject().activeSelf()); }
  void Add(int n) { count += n; }
  void SetLevel(float f) { level = f; }
  void Say(std::string s) { eng::log::info("Switch says " + s); }
  void Pair(eng::GameObject* g) { partner = g; }
  // Sends the event without a log line, unlike Report, so a test can tell the two sources apart.
  void Announce(std::string e) { eng::automation::designEvent(e); }
  // As the game reports a design event: a debug line and the announcement.
  void Report(std::string e) {
    eng::log::info("event Is:: " + e);
    eng::automation::designEvent(e);
  }
  // Maps the bool onto level, which lets a script see through a field what argument arrived: True
  // gives 1 and false gives 0.
  void SetOn(bool on) { level = on ? 1.0f : 0.0f; }
  // The delayed method is given by name, so the string must stay equal to the name registered in
  // reflect. The call comes half a second later, which means a script has to let frames run before
  // it can see the new count.
  void BumpLater() { callLater("Bump", 0.5f); }
  void Bump() { ++count; }
  // Turns off the component only; the object stays active, so "expect disabled" and "expect
  // inactive" look at different flags.
  void Disable() { setEnabled(false); }
  // Asks the world to quit from inside a game method, the second way to end a run beside the
  // script's own quit step.
  void Quit() { world().requestQuit(); }
  // Lives as long as the process, not the world, so its value carries over from one test to the
  // next. A test that reads it must set it first, by script or by assignment.
  static inline int mood = 0;
  void LogLater() { callLater("Late", 0.5f); }
  void Late() { eng::log::info("late line"); }
  // The strings registered here are the names used in scripts, scene files and callLater. Renaming
  // a C++ member without its string keeps the scripts working; changing the string breaks them. A
  // method left out of this list is reported as missing on the object.
  static void reflect(eng::TypeBuilder<Switch>& t) {
    t.field("count", &Switch::count).field("level", &Switch::level).field("label", &Switch::label)
        .field("spot", &Switch::spot).field("partner", &Switch::partner)
        .method("Toggle", &Switch::Toggle).method("Add", &Switch::Add).method("SetLevel", &Switch::SetLevel)
        .method("Say", &Switch::Say).method("Pair", &Switch::Pair).method("Announce", &Switch::Announce)
        .method("Report", &Switch::Report).method("SetOn", &Switch::SetOn)
        .method("BumpLater", &Switch::BumpLater).method("Bump", &Switch::Bump).method("Disable", &Switch::Disable)
        .method("Quit", &Switch::Quit)
        .method("LogLater", &Switch::LogLater).method("Late", &Switch::Late);
  }
};

}  // namespace apptest

// Registration makes the type usable by its short name: scene files say "type": "Switch" and
// scripts say Switch.count or type:Switch, without the namespace.
GLOOM_COMPONENT(apptest::Switch, eng::Component);
// A static is registered apart from the fields in reflect. "set static" and "expect static" find
// only registered ones, which is why Switch.gone gets its own error.
GLOOM_STATIC(apptest::Switch, mood);

namespace {

using gloom::app::Script;

// Owns one world, one preference store and one project directory per test. The scene Room has a
// child Lamp carrying a Switch, an inactive child Shelf, and a second root object Door; the
// expected texts below depend on this layout.
class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests in the same process
    // share the path, so TearDown must remove the directory before the next SetUp fills it again.
    dir_ = fs::temp_directory_path() / ("gloom-app-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the loader reads it. Only the tag Lamp is declared here, which is what makes
    // Broken.json fail.
    std::ofstream(dir_ / "project.json") << R"({"tags": ["Lamp"], "layers": ["Default"]})";
    std::ofstream(dir_ / "scenes/Room.json") << R"({"objects": [
      {"name": "Room", "children": [
        {"name": "Lamp", "tag": "Lamp", "components": [{"type": "Switch"}]},
        {"name": "Shelf", "active": false}]},
      {"name": "Door"}]})";
    // The tag Nope is not in project.json, so this scene is valid JSON but is refused while
    // loading.
    std::ofstream(dir_ / "scenes/Broken.json") << R"({"objects": [{"name": "X", "tag": "Nope"}]})";
    loader_ = std::make_unique<eng::SceneLoader>(dir_.string());
    loader_->installAsSceneSource(world_);
    ASSERT_TRUE(prefs_.open((dir_ / "prefs.sqlite").string()));
    // drivers() hands out one process-wide object by reference. The copy keeps the build's own
    // drivers for TearDown, and for the test of the real widgets, which puts them back itself.
    saved_ = eng::automation::drivers();
    eng::automation::drivers() = {};  // each test chooses its drivers
  }
  void TearDown() override {
    // Without this the next test would start with lambdas that refer to locals of a finished test.
    eng::automation::drivers() = saved_;
    fs::remove_all(dir_);
  }

  // Parses (asserting success) and runs; returns the runner's own report lines.
  gloom::app::ScenarioResult run(const std::string& text, std::vector<std::string>* report = nullptr) {
    Script s;
    std::vector<std::string> errors;
    // EXPECT is used because an ASSERT cannot leave a function that returns a value. A parse error
    // is therefore recorded as a failure and whatever was parsed still runs.
    EXPECT_TRUE(gloom::app::parseScript(text, "t.scenario", s, errors)) << ::testing::PrintToString(errors);
    // Starts after parsing, so the capture holds only what the run itself writes, the game's own
    // lines included.
    eng::LogCapture log;
    auto r = gloom::app::runScript(s, world_, prefs_);
    // Keeps the lines that begin with the script's name and line number, plus the closing summary;
    // rfind with position 0 is a prefix test. Lines from the game such as "Switch says hello" are
    // dropped. Steps that succeed add nothing, so a report lists failures and then the totals.
    if (report)
      for (const auto& l : log.lines())
        if (l.text.rfind("t.scenario:", 0) == 0 || l.text.find(" passed, ") != std::string::npos) report->push_back(l.text);
    return r;
  }

  fs::path dir_;
  eng::World world_;
  // Installed as the world's scene source, so scene steps and loadSceneNow read the files under
  // dir_, including scenes a test writes later.
  std::unique_ptr<eng::SceneLoader> loader_;
  eng::PreferenceStore prefs_;
  eng::automation::Drivers saved_;
};

TEST_F(ScenarioTest, MalformedScriptsAreRejectedWithFileLineAndReason) {
  const char* script = R"(# a comment, then a blank line

scene
level zero
pref int HINTS many
pref put X 1
stick 2 0 for 1
stick 0.5 0.5 for
wait soon
wait 3 frames please
call Lamp
teleport Lamp 1 2
expect log "unclosed
expect log "x" within never
expect pref HINTS
expect pref HINTS lots
expect field Lamp count 3
expect field Lamp Switch.count [1,
expect sky blue
dance
expect position Lamp 1 2
expect position Lamp 1 two 3
)";
  Script s;
  std::vector<std::string> errors;
  EXPECT_FALSE(gloom::app::parseScript(script, "bad.scenario", s, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "bad.scenario:3: expected: scene NAME",
                        "bad.scenario:4: the level must be a whole number from 1, got \"zero\"",
                        "bad.scenario:5: an int preference needs a whole number, got \"many\"",
                        "bad.scenario:6: unknown step \"pref put\" (after pref: int, float, string, delete, clear)",
                        "bad.scenario:7: X and Y must lie in -1..1",
                        "bad.scenario:8: expected: stick X Y for S",
                        "bad.scenario:9: seconds must be a number, got \"soon\"",
                        "bad.scenario:10: expected: wait S or wait N frames",
                        "bad.scenario:11: expected: call OBJECT METHOD [ARGUMENT]",
                        "bad.scenario:12: expected: teleport OBJECT X Y Z",
                        "bad.scenario:13: column 12: the quoted text is not closed",
                        "bad.scenario:14: \"within\" takes a number of seconds, got \"never\"",
                        "bad.scenario:15: expected: expect pref KEY VALUE (a quoted string, a number or missing)",
                        "bad.scenario:16: the expected preference value must be a quoted string, a number or missing, "
                        "got lots",
                        "bad.scenario:17: name the field as Component.field, got \"count\"",
                        "bad.scenario:18: the value must be JSON (a number, true/false, \"text\", [x, y, z] or null), got [1,",
                        "bad.scenario:19: unknown step \"expect sky\" (after expect: log, log-contains, no log, no "
                        "log-contains, event, no event, pref, active, inactive, enabled, disabled, position, rotation, "
                        "field, static, timescale, animation, sound)",
                        "bad.scenario:20: unknown command \"dance\"",
                        "bad.scenario:21: expected: expect position OBJECT X Y Z [within METRES]",
                        "bad.scenario:22: a position needs numbers, got \"two\"",
                    }));

  // Emptied so that the next comparison sees only the errors of the unreadable file. That error
  // has no line number, because there was no line to read.
  errors.clear();
  EXPECT_FALSE(gloom::app::parseScriptFile((dir_ / "none.scenario").string(), s, errors));
  EXPECT_EQ(errors, std::vector<std::string>{(dir_ / "none.scenario").string() + ": cannot read the scenario file"});
}

// Walks through the forms an object can be named by (plain name, path, tag:, name:, path:) and a
// method with or without its component. The calls Add 4 and Add -1 leave count at 0 + 4 - 1 = 3,
// the value the field step expects.
TEST_F(ScenarioTest, CommandsAndExpectationsThatHold) {
  std::vector<std::string> report;
  auto r = run(R"(
scene Room
pref int HINTS 3
pref float volume 0.25
pref string "" "1,4"
pref string "Free Hint" "say \"hi\""
expect pref HINTS 3
expect pref volume 0.25
expect pref "" "1,4"
expect pref "Free Hint" "say \"hi\""
pref delete HINTS
expect pref HINTS missing
call tag:Lamp Add 4
call Room/Lamp Switch.Add -1
call name:Lamp SetLevel 0.75
call Lamp Say "two words"
call Lamp Pair path:Door
expect field Lamp Switch.count 3
expect field Lamp Switch.level 0.75
expect field Lamp Switch.spot [1, 2, 3]
expect field Lamp Switch.partner "Door"
expect log-contains "says two"
call Lamp Say three
expect log "Switch says three"
teleport Door 4 5 6
call Lamp Announce "Level1:Start"
expect event Level1:Start
call Lamp LogLater
expect log "late line" within 1
expect inactive Room/Shelf
call Lamp Toggle
expect inactive tag:Lamp
wait 3 frames
wait 0.5
pref clear
expect pref volume missing
)",
                  &report);
  EXPECT_EQ(r.failed, 0) << ::testing::PrintToString(report);
  // Only expect steps count as passed. The script has 16 of them; its calls, waits and preference
  // steps run silently and would be counted only if they failed.
  EXPECT_EQ(r.passed, 16);
  EXPECT_FALSE(r.aborted);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "16 passed, 0 failed");
  EXPECT_EQ(world_.find("Door")->transform().position(), eng::Vec3(4, 5, 6));
  // Three frames at 60 per second are 0.05 s, the wait adds 0.5 s, and the "within 1" step ends as
  // soon as the late line appears, about 0.5 s in, not after the full second. The sum is about
  // 1.05 s, with a tolerance of three frames.
  EXPECT_NEAR(world_.time().unscaledTime(), 3.0 / 60 + 0.5 + 0.5, 0.05) << "waits and 'within' step the world";
  // A second store opened on the same file sees only what was written to disk, not what the first
  // one may still hold in memory.
  eng::PreferenceStore again;
  ASSERT_TRUE(again.open(prefs_.path()));
  EXPECT_FALSE(again.hasKey("")) << "the script's clear is flushed";
}

// A failed step does not end the run, so a single script can collect 15 failures and still pass
// its last line. Commands that cannot be carried out count as failures just like expectations that
// do not hold.
TEST_F(ScenarioTest, FailuresReportTheLineAndWhatWasSeen) {
  std::vector<std::string> report;
  auto r = run(R"(scene Room
pref int HINTS 2
expect pref HINTS 3
expect pref HINTS "2"
expect field Lamp Switch.count 7
expect field Lamp Switch.nothing 1
expect field Lamp Other.count 1
expect active Room/Shelf
expect active Nobody
expect log "never said" within 0.25
expect event Level9:End
call Lamp Add nine
call Lamp Vanish
teleport Ghost 0 0 0
stick 1 0 for 0.5
interact
walk Door
expect pref HINTS 2
)",
               &report);
  EXPECT_EQ(r.passed, 1);
  EXPECT_EQ(r.failed, 15);
  // Preferences are compared with their type: a stored int 2 does not satisfy the string "2",
  // though both print alike. The stick, interact and walk steps fail because SetUp emptied the
  // drivers, and "waited" appears only where a time limit ran out.
  EXPECT_EQ(report, (std::vector<std::string>{
                        "t.scenario:3: expect pref HINTS 3: FAILED: preference \"HINTS\" is 2",
                        "t.scenario:4: expect pref HINTS \"2\": FAILED: preference \"HINTS\" is 2",
                        "t.scenario:5: expect field Lamp Switch.count 7: FAILED: Switch.count is 0",
                        "t.scenario:6: expect field Lamp Switch.nothing 1: FAILED: component Switch has no field nothing",
                        "t.scenario:7: expect field Lamp Other.count 1: FAILED: Lamp has no component Other",
                        "t.scenario:8: expect active Room/Shelf: FAILED: Room/Shelf is inactive (its own flag is off)",
                        "t.scenario:9: expect active Nobody: FAILED: no object Nobody",
                        "t.scenario:10: expect log \"never said\" within 0.25: FAILED: no log line \"never said\" (0 new "
                        "lines; no new line) (waited 0.25 s)",
                        "t.scenario:11: expect event Level9:End: FAILED: no design event \"Level9:End\" (seen: none)",
                        "t.scenario:12: call Lamp Add nine: FAILED: Switch.Add takes a whole number, got \"nine\"",
                        "t.scenario:13: call Lamp Vanish: FAILED: no method Vanish on any component of Lamp",
                        "t.scenario:14: teleport Ghost 0 0 0: FAILED: no object Ghost",
                        "t.scenario:15: stick 1 0 for 0.5: FAILED: the movement stick is not available in this build",
                        "t.scenario:16: interact: FAILED: the interaction button is not available in this build",
                        "t.scenario:17: walk Door: FAILED: walking along the navigation mesh is not available in this "
                        "build",
                        "1 passed, 15 failed",
                    }));
}

// A scene that cannot be loaded is the failure that does end the run. The second line is neither
// passed nor failed, so the totals stay at 0 and 1.
TEST_F(ScenarioTest, ASceneThatFailsToLoadEndsTheRun) {
  std::vector<std::string> report;
  auto r = run("scene Broken\nexpect active Room\n", &report);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(report, (std::vector<std::string>{
                        "t.scenario:1: scene Broken: FAILED: scene \"Broken\" could not be loaded",
                        "0 passed, 1 failed",
                    }));
}

TEST_F(ScenarioTest, DriversReceiveTheScriptedInput) {
  std::vector<std::string> calls;
  auto& d = eng::automation::drivers();
  // Records the time of each call as well as the value. One stick step calls the driver twice:
  // with the value at the start, and with zero when its second is over, so the stick does not stay
  // pushed.
  d.stick = [&](eng::World& w, eng::Vec2 v, std::string&) {
    calls.push_back("stick " + std::to_string(v.x) + " " + std::to_string(v.y) + " at " +
                    std::to_string(w.time().unscaledTime()));
    return true;
  };
  // Returning false with err filled in fails the step, and the text in err becomes the reason in
  // the report.
  d.control = [&](eng::World&, const std::string& c, bool down, std::string& err) {
    if (c == "Jump") {
      err = "no control named Jump";
      return false;
    }
    calls.push_back(std::string(down ? "press " : "release ") + c);
    return true;
  };
  d.tapButton = [&](eng::World&, eng::GameObject& g, std::string&) {
    calls.push_back("tap " + g.name());
    return true;
  };
  int polls = 0;
  // Starting a walk returns a function that the runner polls until it says Done. Polls 1 to 29
  // answer Running and the 30th answers Done, so a final count of exactly 30 shows that polling
  // stops there.
  d.walkTo = [&](eng::World&, eng::GameObject& g, std::string&) -> std::function<eng::automation::Progress(std::string&)> {
    calls.push_back("walk to " + g.name());
    return [&](std::string&) { return ++polls < 30 ? eng::automation::Progress::Running : eng::automation::Progress::Done; };
  };
  // Loads the scene itself. The script has no scene step, so the later tap, walk and expect steps
  // find their objects only because of this.
  d.startLevel = [&](eng::World& w, int level, std::string&) {
    calls.push_back("level " + std::to_string(level));
    return w.loadSceneNow("Room");
  };
  std::vector<std::string> report;
  auto r = run("level 3\nstick 0.5 -1 for 1\npress Sprint\nrelease Sprint\npress Jump\ntap Room/Lamp\nwalk Door within 1\n"
               "expect active Room/Lamp\n",
               &report);
  // The refused press of Jump is missing here, since the driver returns before it records
  // anything. The tap is logged as "Lamp", the object's own name, although the script gave the
  // path Room/Lamp.
  EXPECT_EQ(calls, (std::vector<std::string>{"level 3", "stick 0.500000 -1.000000 at 0.000000",
                                             "stick 0.000000 0.000000 at 1.000000", "press Sprint", "release Sprint",
                                             "tap Lamp", "walk to Door"}));
  EXPECT_EQ(polls, 30);
  EXPECT_EQ(r.passed, 1);
  EXPECT_EQ(report, (std::vector<std::string>{"t.scenario:5: press Jump: FAILED: no control named Jump",
                                              "1 passed, 1 failed"}));
}

// A script without any expect step would always pass, so it is refused at parse time; empty and
// comment-only texts are refused as having no steps.
TEST_F(ScenarioTest, FilesThatCouldNeverFailAreRefused) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"", "t.scenario: the scenario has no steps"},
      {"# only a comment\n\n   \n", "t.scenario: the scenario has no steps"},
      {"scene Room\nwait 1\n", "t.scenario: the scenario has no expectation, so it could never fail (add an expect step)"},
      // Stray bytes are shown, not written raw into the log.
      {"scene Room\n\x01\xff\xfe dance\nexpect active Room\n", "t.scenario:2: unknown command \"\\x01\\xFF\\xFE\""},
      {std::string("scene Room\nexpect active Room\n\0\0\x7f", 31), "t.scenario:3: this is not a text file (a zero byte)"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so neither steps nor errors of an earlier text can reach the
    // comparison.
    Script s;
    std::vector<std::string> errors;
    EXPECT_FALSE(gloom::app::parseScript(c.text, "t.scenario", s, errors)) << c.error;
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
  // A byte-order mark is not part of the first step; text in UTF-8 is kept as it is.
  Script s;
  std::vector<std::string> errors;
  ASSERT_TRUE(gloom::app::parseScript("\xEF\xBB\xBFscene Room\nexpect log \"Gr\xC3\xBC\xC3\x9F\xE2\x80\xA6\"\n", "t.scenario", s,
                                      errors))
      << ::testing::PrintToString(errors);
  // The first command must be "scene" exactly; if the three bytes of the mark were kept, it would
  // be an unknown command.
  EXPECT_EQ(s.steps[0].command, "scene");
  EXPECT_EQ(s.steps[1].source, "expect log \"Gr\xC3\xBC\xC3\x9F\xE2\x80\xA6\"");
  errors.clear();
  EXPECT_FALSE(gloom::app::parseScriptFile(dir_.string(), s, errors));
  EXPECT_EQ(errors, std::vector<std::string>{dir_.string() + ": is a directory, not a scenario file"});
}

TEST_F(ScenarioTest, CommentsFollowEveryStep) {
  std::vector<std::string> report;
  // A hash begins a comment only outside quoted text, so the label keeps its "#". The other lines
  // place comments after JSON values and after time limits, where reading to the end of the line
  // would take them in.
  auto r = run(R"(scene Room   # the room
call Lamp Add 2 # two
set Lamp Switch.spot [4, 5, 6]  # a vector
expect field Lamp Switch.spot [4, 5, 6] # the vector
set Lamp Switch.label "a # in text" # and a comment
expect field Lamp Switch.label "a # in text"   # the hash is kept
expect field Lamp Switch.count 2 within 1 # with a limit
set static Switch.mood 1 # a static
expect static Switch.mood 1 within 0.5 # within and a comment
wait 2 frames # frames
expect active Lamp within 1 # active
)",
               &report);
  EXPECT_EQ(r.failed, 0) << ::testing::PrintToString(report);
  EXPECT_EQ(r.passed, 5);
}

// The game writes a debug line for each design event as well as announcing it: one event, one count.
TEST_F(ScenarioTest, EachDesignEventIsCountedOnce) {
  std::vector<std::string> report;
  // A plain "expect event" uses up what it has seen, which is why "expect no event" holds right
  // after it. The count form covers the whole run and uses nothing up: it gives 1 before the plain
  // step and 2 after the second Report. The log keeps its own place, so the last line still finds
  // the debug text.
  auto r = run(R"(scene Room
call Lamp Report Level1:Start
expect event Level1:Start count 1
expect event Level1:Start
expect no event Level1:Start
call Lamp Report Level1:Start
expect event Level1:Start count 2
expect log "event Is:: Level1:Start"
)",
               &report);
  EXPECT_EQ(r.failed, 0) << ::testing::PrintToString(report);
  EXPECT_EQ(r.passed, 5);
}

TEST_F(ScenarioTest, StepsThatSetAndSeeTheGame) {
  std::vector<std::string> report;
  // "within" depends on the step: metres for a position, degrees for a rotation, seconds
  // elsewhere. 95 against 90 is 5 degrees off and passes within 6. LogLater fires after 0.5 s: the
  // quiet check uses up 0.25 s, then the last log step waits up to 0.5 s more and sees the line.
  // The Switch is already disabled by then, so delayed calls also reach a disabled component.
  auto r = run(R"(scene Room
set Lamp Switch.count 7
expect field Lamp Switch.count 7
set Room Transform.position [1, 2, 3]
expect position Lamp 1 2 3 within 0.01
expect field Room Transform.position [1, 2, 3]
set Door Transform.rotation [0, 90, 0]
expect rotation Door 0 90 0
expect rotation Door 0 95 0 within 6
set Lamp Switch.partner "Room/Shelf"
expect field Lamp Switch.partner "Room/Shelf"
set static Switch.mood 3
expect static Switch.mood 3
activate Room/Shelf
expect active Room/Shelf
deactivate Room/Shelf
expect inactive path:Room/Shelf
call type:Switch SetOn True
expect field type:Switch Switch.level 1
call Lamp Switch.SetOn false
expect field Lamp Switch.level 0
call Lamp BumpLater
expect field Lamp Switch.count 8 within 1
expect enabled Lamp Switch
call Lamp Disable
expect disabled Lamp Switch
call Lamp LogLater
expect no log "late line"
expect no log-contains "late" within 0.25
expect log "late line" within 0.5
expect timescale 1
expect pref Nothing missing within 0.1
)",
               &report);
  EXPECT_EQ(r.failed, 0) << ::testing::PrintToString(report);
  EXPECT_EQ(r.passed, 19);
  // Read from C++ to show that the script changed the real variable and not a copy.
  EXPECT_EQ(apptest::Switch::mood, 3);
  EXPECT_EQ(world_.find("Lamp")->transform().position(), eng::Vec3(1, 2, 3)) << "the child moved with its parent";
}

TEST_F(ScenarioTest, FailuresOfTheStepsThatSetAndSee) {
  // Set by hand because the static keeps whatever an earlier test left, and the report below
  // prints it as 3.
  apptest::Switch::mood = 3;
  std::vector<std::string> report;
  auto r = run(R"(scene Room
expect event Level1:Start count 1
call Lamp Announce Level1:Start
expect no event Level1:Start within 1
set Lamp Switch.count "many"
set Lamp Switch.nothing 1
set static Switch.gone 1
expect static Switch.mood 99
expect rotation Door 0 45 0
expect disabled Lamp Switch
expect enabled Lamp Nothing
expect timescale 0.5
call Lamp SetOn maybe
expect active type:Nothing
screenshot x.png
call Lamp Say hello
expect no log-contains "hello"
expect field Lamp Switch.count 9 within 0.2
expect position Door 0 0 1 within 0.5 within 0.1 s
)",
               &report);
  EXPECT_EQ(r.passed, 0);
  EXPECT_EQ(report, (std::vector<std::string>{
      "t.scenario:2: expect event Level1:Start count 1: FAILED: design event \"Level1:Start\" was sent 0 times",
      "t.scenario:4: expect no event Level1:Start within 1: FAILED: design event \"Level1:Start\" was sent",
      "t.scenario:5: set Lamp Switch.count \"many\": FAILED: Switch.count: expected a whole number (int), got \"many\"",
      "t.scenario:6: set Lamp Switch.nothing 1: FAILED: component Switch has no field nothing",
      "t.scenario:7: set static Switch.gone 1: FAILED: no static Switch.gone is registered",
      "t.scenario:8: expect static Switch.mood 99: FAILED: Switch.mood is 3",
      "t.scenario:9: expect rotation Door 0 45 0: FAILED: Door is turned to (0, 0, 0), 45 degrees from (0, 45, 0)",
      "t.scenario:10: expect disabled Lamp Switch: FAILED: Switch on Lamp is enabled",
      "t.scenario:11: expect enabled Lamp Nothing: FAILED: Lamp has no component Nothing",
      "t.scenario:12: expect timescale 0.5: FAILED: the time scale is 1",
      "t.scenario:13: call Lamp SetOn maybe: FAILED: Switch.SetOn takes true or false, got \"maybe\"",
      "t.scenario:14: expect active type:Nothing: FAILED: no object type:Nothing",
      "t.scenario:15: screenshot x.png: FAILED: screenshots (the window build) is not available in this build",
      "t.scenario:17: expect no log-contains \"hello\": FAILED: the line \"Switch says hello\" was written",
      "t.scenario:18: expect field Lamp Switch.count 9 within 0.2: FAILED: Switch.count is 0 (waited 0.2 s)",
      "t.scenario:19: expect position Door 0 0 1 within 0.5 within 0.1 s: FAILED: Door is at (0.00, 0.00, 0.00), 1 m "
      "from (0.00, 0.00, 1.00) (waited 0.1 s)",
      "0 passed, 16 failed",
  }));
}

// The app's quit path: the game is told once, and no frame runs after it.
TEST_F(ScenarioTest, QuitTellsTheGameOnceAndEndsTheFrames) {
  int told = 0;
  world_.appQuitting().add([&] { ++told; });
  std::vector<std::string> report;
  auto r = run("scene Room\nwait 2 frames\nquit\nwait 1\nexpect active Room\n", &report);
  EXPECT_EQ(r.failed, 0) << ::testing::PrintToString(report);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(world_.quitRequested());
  // Only the two frames before quit have advanced the clock; the later "wait 1" returns without
  // running any.
  EXPECT_NEAR(world_.time().unscaledTime(), 2.0 / 60, 1e-6);
  // Stands for the call the application makes when it closes. The runner has already told the
  // game, so the handler must not run a second time.
  world_.notifyAppQuit();
  EXPECT_EQ(told, 1) << "the app's own notification on the way out does not tell the game again";
}

TEST_F(ScenarioTest, AQuitTheGameAsksForEndsTheFramesToo) {
  int told = 0;
  world_.appQuitting().add([&] { ++told; });
  auto r = run("scene Room\ncall Lamp Quit\nwait 1\nexpect active Room within 1\n");
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(told, 1);
  // The quit request comes before the first frame, so neither "wait 1" nor the time limit moves
  // the clock and it can be compared with exactly zero.
  EXPECT_EQ(world_.time().unscaledTime(), 0.0);
}

// These steps also fail one per line, and each error names the part it could not read. A position
// may have one distance and one time limit, so in "within 1 within 2 s within 3 s" only the third
// is refused.
TEST_F(ScenarioTest, ParseErrorsOfTheNewSteps) {
  const char* script = R"(set Lamp count 3
set Lamp Switch.count
expect event X count many
expect rotation Door 0 90
expect position Door 0 0 0 within 1 within 2 s within 3 s
expect static Mood 1
expect timescale fast
expect enabled Lamp
activate
quit now
expect field Lamp Switch.count 3 within soon
)";
  Script s;
  std::vector<std::string> errors;
  EXPECT_FALSE(gloom::app::parseScript(script, "bad.scenario", s, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
      "bad.scenario:1: name the field as Component.field, got \"count\"",
      "bad.scenario:2: expected: set OBJECT Component.field VALUE",
      "bad.scenario:3: \"count\" takes a whole number, got \"many\"",
      "bad.scenario:4: expected: expect rotation OBJECT X Y Z [within DEGREES]",
      "bad.scenario:5: the time limit is given twice",
      "bad.scenario:6: name the field as Class.field, got \"Mood\"",
      "bad.scenario:7: the time scale must be a number, got \"fast\"",
      "bad.scenario:8: expected: expect enabled OBJECT Component",
      "bad.scenario:9: expected: activate OBJECT",
      "bad.scenario:10: expected: quit",
      "bad.scenario:11: \"within\" takes a number of seconds, got \"soon\"",
  }));
}

// Every row of the step table has its usage in the documentation, word for word.
TEST(ScenarioDocs, EveryStepIsDocumented) {
  std::ifstream in(std::string(GLOOM_SOURCE_DIR) + "/docs/scenarios.md");
  ASSERT_TRUE(in) << "docs/scenarios.md is missing";
  // The tables' rows only: a usage mentioned in passing does not document the step.
  std::string rows;
  // Keeps only table rows that open with a code span, so the search below cannot be satisfied by
  // ordinary prose.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("| `", 0) == 0) rows += line + "\n";
  auto steps = gloom::app::scenarioSteps();
  ASSERT_FALSE(steps.empty());
  for (const auto& st : steps) {
    EXPECT_EQ(st.usage.rfind(st.name, 0), 0u) << "the usage of " << st.name << " begins with its name";
    std::string forms = st.usage;
    // Splits a usage such as "ab / c" into its forms. The separator is found at 2, giving "ab"; at
    // moves on by 3 to 5, giving "c"; no further separator sets at to npos, which ends the loop.
    for (size_t at = 0; at != std::string::npos;) {
      size_t sep = forms.find(" / ", at);
      std::string form = forms.substr(at, sep == std::string::npos ? std::string::npos : sep - at);
      // The backticks on both sides make the match cover a whole code span, so a longer usage that
      // merely contains this form does not count.
      EXPECT_NE(rows.find("`" + form + "`"), std::string::npos) << "docs/scenarios.md has no table row for `" << form << "`";
      at = sep == std::string::npos ? sep : sep + 3;
    }
  }
}

// The executable's own path: options in, exit code out.
class RunGameTest : public ScenarioTest {
 protected:
  // Takes the arguments by value because argv needs writable strings that outlive the parsing. The
  // program name goes in first, before any pointers are taken, as inserting afterwards would
  // invalidate them.
  int runWith(std::vector<std::string> args) {
    args.insert(args.begin(), "gloomling");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    gloom::app::RunOptions o;
    // A returned value means the options already decided the outcome, such as a bad option, and it
    // is the exit code; otherwise the game runs and supplies the code.
    if (auto stop = gloom::app::parseOptions(static_cast<int>(argv.size()), argv.data(), o)) return *stop;
    return gloom::app::runGame(o);
  }
};

// Codes seen here: 0 for a good run, 1 when a scene, a level or an expectation fails, 2 when the
// scenario or an option is not accepted. The preferences go to their own file, apart from the
// store the fixture holds open.
TEST_F(RunGameTest, HeadlessScenesScenariosAndTheirExitCodes) {
  const std::string content = dir_.string(), prefs = (dir_ / "run.sqlite").string();
  std::ofstream(dir_ / "ok.scenario") << "scene Room\npref int Level1 2\nexpect pref Level1 2\n";
  std::ofstream(dir_ / "fails.scenario") << "scene Room\nexpect active Room/Shelf\n";
  std::ofstream(dir_ / "malformed.scenario") << "scene Room\nexpect pref Level1 2\nfly away\n";
  eng::LogCapture log;

  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scene", "Room", "--seconds", "0.5"}), 0);
  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scene", "Broken"}), 1);
  EXPECT_TRUE(log.containsSubstring("scenes/Broken.json: /objects/0/tag: object \"X\": tag \"Nope\" is not declared"));
  // No driver can start a level because SetUp emptied them, so the run fails with the reason in
  // the log.
  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--level", "2"}), 1);
  EXPECT_TRUE(log.contains("level 2 could not be started: starting a level is not available in this build"));

  const std::string logFile = (dir_ / "copy.log").string();
  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scenario", (dir_ / "ok.scenario").string(),
                     "--log", logFile, "--seed", "7"}),
            0);
  std::ifstream copy(logFile);
  std::string text((std::istreambuf_iterator<char>(copy)), {});
  EXPECT_NE(text.find("1 passed, 0 failed"), std::string::npos) << text;

  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scenario",
                     (dir_ / "fails.scenario").string()}),
            1);
  EXPECT_TRUE(log.contains("0 passed, 1 failed"));

  // The next check compares the whole log, so lines of the earlier runs must go first.
  log.clear();
  EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scenario",
                     (dir_ / "malformed.scenario").string()}),
            2);
  // The malformed third line prevents the two good ones from running too: these two messages are
  // all that is logged.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{(dir_ / "malformed.scenario").string() + ":3: unknown command \"fly\"",
                                                   "the scenario was not run: 1 error(s)"}));

  // Files that could never fail are refused before anything runs, not reported as "0 passed".
  std::ofstream(dir_ / "empty.scenario") << "";
  std::ofstream(dir_ / "no_expectation.scenario") << "scene Room\nwait 1\n";
  // The empty name makes the path name the directory itself, which has to be refused like the two
  // files.
  for (const char* bad : {"empty.scenario", "no_expectation.scenario", ""}) {
    log.clear();
    EXPECT_EQ(runWith({"--headless", "--content", content, "--prefs", prefs, "--scenario", (dir_ / bad).string()}), 2)
        << bad;
    EXPECT_FALSE(log.containsSubstring("0 passed, 0 failed")) << bad;
  }

  // Without a desktop front-end there is no window, and asking for one runs headless.
  EXPECT_EQ(runWith({"--can-open-window"}), 1);
  log.clear();
  // Leaves out --headless on purpose: the fallback is logged but is no failure, so the exit code
  // stays 0.
  EXPECT_EQ(runWith({"--content", content, "--prefs", prefs, "--scene", "Room", "--seconds", "0.01"}), 0);
  EXPECT_TRUE(log.contains("Cannot open a window (no desktop front-end is linked into this build): running headless."));
  EXPECT_EQ(runWith({"--headless", "--bogus"}), 2);
  EXPECT_EQ(runWith({"--headless", "--scene", "A", "--level", "1"}), 108 /* CLI11: options exclude each other */);
}

TEST_F(RunGameTest, TheShippedDemoScenarioPasses) {
  eng::LogCapture log;
  // Names no content directory, since --demo selects what to run. The preferences go under dir_,
  // so TearDown removes them with the rest.
  EXPECT_EQ(runWith({"--headless", "--demo", "--prefs", (dir_ / "demo.sqlite").string()}), 0)
      << ::testing::PrintToString(log.texts());
}

}  // namespace

#ifdef GLOOM_HAVE_UI
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

namespace {

// The drivers the UI and input modules provide: scripted input reaches the real widgets.
TEST_F(ScenarioTest, ScriptedInputReachesTheJoysticksKeysAndButtons) {
  // SetUp emptied the drivers; this test needs the real ones, which are still in saved_.
  eng::automation::drivers() = saved_;  // the build's own drivers
  ASSERT_TRUE(world_.loadSceneNow("Room"));
  eng::GameObject& pad = world_.createObject("Pad");
  auto& stick = pad.addComponent<eng::Joystick>();
  eng::GameObject& ok = world_.createObject("Ok");
  auto& button = ok.addComponent<eng::Button>();
  int clicks = 0;
  button.clicked.add([&] { ++clicks; });

  std::string err;
  auto& d = eng::automation::drivers();
  ASSERT_TRUE(d.stick && d.look && d.control && d.tapButton);
  ASSERT_TRUE(d.stick(world_, eng::Vec2(0.5f, -0.25f), err)) << err;
  // The stick value reaches the joystick only when a frame runs, so reading it before this step
  // would miss it.
  world_.step();
  EXPECT_FLOAT_EQ(stick.horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick.vertical(), -0.25f);
  // The driver exists but finds nothing to act on, so it returns false with a reason instead of
  // doing nothing silently.
  EXPECT_FALSE(d.look(world_, eng::Vec2(1, 0), err)) << "there is no look pad";
  EXPECT_EQ(err, "no active look pad in the scene");

  std::vector<std::string> report;
  // The tap on Room fails for want of a Button and the script carries on, so Space is still
  // pressed and released. The release is the last input and no frame follows it within the script.
  run("stick 1 0 for 0.5\ntap Ok\ntap Room\npress Space\nwait 1 frames\nrelease Space\nexpect active Ok\n", &report);
  EXPECT_EQ(stick.horizontal(), 0.0f) << "the stick is let go after its time";
  EXPECT_FALSE(stick.touched());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(report, (std::vector<std::string>{"t.scenario:3: tap Room: FAILED: object Room has no Button",
                                              "1 passed, 1 failed"}));
  world_.step();  // fed input takes effect in the next frame's input phase
  EXPECT_FALSE(eng::inputOf(world_).state().key("Space"));
  // The key counts as going up only in the frame that takes in the release, which is the single
  // step above.
  EXPECT_TRUE(eng::inputOf(world_).state().keyWentUp("Space"));
}

}  // namespace
#endif

#if defined(GLOOM_HAVE_ANIMATION) && defined(GLOOM_HAVE_AUDIO)
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/audio/sound_clip.h"

namespace {

// The animator's current state and the clips the audio backend recorded as started.
TEST_F(ScenarioTest, AnimationStatesAndSoundsAreSeen) {
  std::vector<std::string> errors;
  auto bob = eng::parseStateMachine(R"({"parameters": [], "defaultState": "Walk",
      "states": [{"name": "Walk", "length": 0.6, "loop": true}, {"name": "Run", "length": 0.4, "loop": true}],
      "transitions": []})", "bob", errors);
  ASSERT_TRUE(bob) << ::testing::PrintToString(errors);
  // The library is a process-wide instance, and the scene's Animator finds its state machine by
  // the name given here, so the string must match "controller" in Stage.json.
  eng::StateMachineLibrary::instance().add("TestBob", bob);
  eng::SoundLibrary::instance().add("test_beep", 0.5f);
  // Written after SetUp but before the scene step reads it. The Animator sits on Body, below
  // Actor, to show that a step naming the parent finds it; playOnAwake is off so that no clip
  // starts until the script calls Play.
  std::ofstream(dir_ / "scenes/Stage.json") << R"({"objects": [
      {"name": "Actor", "children": [{"name": "Body", "components": [{"type": "Animator", "controller": "TestBob"}]}]},
      {"name": "Speaker", "components": [{"type": "SoundSource", "clip": "test_beep", "playOnAwake": false}]}]})";
  std::vector<std::string> report;
  auto r = run(R"(scene Stage
expect animation Actor Walk
call Actor/Body Animator.Play Run
expect animation type:Animator Run within 0.1
expect sound test_beep
call Speaker SoundSource.Play
expect sound test_beep within 0.1
expect sound test_beep
expect animation Actor Walk
expect animation Speaker Walk
)",
               &report);
  EXPECT_EQ(r.passed, 3);
  EXPECT_EQ(report, (std::vector<std::string>{
      "t.scenario:5: expect sound test_beep: FAILED: no clip \"test_beep\" started (started: none)",
      "t.scenario:8: expect sound test_beep: FAILED: no clip \"test_beep\" started (started: none)",
      "t.scenario:9: expect animation Actor Walk: FAILED: the animator of Actor is in state \"Run\"",
      "t.scenario:10: expect animation Speaker Walk: FAILED: Speaker has no Animator (on it or below it)",
      "3 passed, 4 failed",
  }));
}

}  // namespace
#endif
