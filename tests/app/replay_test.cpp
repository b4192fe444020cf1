// Recordings and their replays, through the game executable: a recorded run played back goes the
// same way frame by frame (the player's and Gloomling's positions and the design events), a run
// that is made to go differently is caught at the frame where it does, and a file that is cut
// short, edited, or of another build or format is refused before anything runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/replay.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"

namespace fs = std::filesystem;
namespace replay = gloom::app::replay;

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gloom-replay-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game with `args`; its exit code, with everything it printed in `output`. The store a
  // run falls back on is a file of the test's own, so that no run touches the user's.
  int run(const std::string& args, std::string& output) {
    const fs::path out = dir_ / "output.txt";
    const std::string command = "GLOOMLING_PREFS='" + (dir_ / "fallback.sqlite").string() + "' '" GLOOMLING_EXE "' " +
                                args + " > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream f(out);
    output.assign(std::istreambuf_iterator<char>(f), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

std::string scenario(const std::string& name) {
  return std::string(GLOOM_CONTENT_DIR) + "/scenarios/" + name + ".scenario";
}

float pathLength(const replay::Recording& r) {
  float length = 0;
  const eng::Vec3* last = nullptr;
  for (const replay::Frame& f : r.frames) {
    if (!f.at.player) continue;
    if (last) length += eng::Vec3::distance(*last, *f.at.player);
    last = &*f.at.player;
  }
  return length;
}

TEST_F(ReplayTest, ARecordedRunReplaysFrameByFrameAsItWasPlayed) {
  struct Case {
    std::string name, args, lastEvent;
    bool gloomling = true;  // Gloomling is about for most of the run (level 1's yard has none)
  };
  const Case cases[] = {
      {"level 1 won as a player plays it", "--scenario " + scenario("levels/level01_win"), "Level completed1", false},
      {"level 5 played to its win", "--scenario " + scenario("levels/level05_win"), "Level completed5"},
      {"level 7 played to its win", "--scenario " + scenario("levels/level07_win"), "Level completed7"},
      // A run without a script starts its level itself, and records that in its start.
      {"level 3 left to run", "--level 3 --seconds 20", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_EQ(run("--headless --prefs " + path("played.sqlite") + " " + c.args + " --record " + path("played.replay"), out), 0)
        << out;
    // The replay is written down again as it played, to compare with the recording here.
    ASSERT_EQ(run("--headless --replay " + path("played.replay") + " --record " + path("watched.replay"), out), 0) << out;
    EXPECT_NE(out.find("The replay matched its recording"), std::string::npos) << out;

    replay::Recording recorded, watched;
    ASSERT_TRUE(replay::readFile(path("played.replay"), recorded).ok);
    ASSERT_TRUE(replay::readFile(path("watched.replay"), watched).ok);
    ASSERT_EQ(watched.frames.size(), recorded.frames.size());
    // The comparison means something only if the run moved and Gloomling was about.
    EXPECT_GT(pathLength(recorded), 5.0f);
    size_t withGloomling = 0, events = 0;
    bool sawLast = c.lastEvent.empty();
    for (size_t i = 0; i < recorded.frames.size(); ++i) {
      const replay::Check &a = recorded.frames[i].at, &b = watched.frames[i].at;
      withGloomling += a.enemy.has_value();
      events += a.events.size();
      for (const auto& e : a.events) sawLast |= e == c.lastEvent;
      if (a.player != b.player || a.enemy != b.enemy || a.events != b.events) {
        ADD_FAILURE() << "frame " << i << " went differently: " << replay::describe(b) << " against "
                      << replay::describe(a);
        break;
      }
    }
    EXPECT_EQ(watched.end, recorded.end);
    if (c.gloomling) {
      EXPECT_GT(withGloomling, recorded.frames.size() / 2);
    }
    EXPECT_GT(events, 0u);
    EXPECT_TRUE(sawLast) << c.lastEvent;
    // Watching a replay changes no one's progress: it plays on a scratch store.
    EXPECT_FALSE(fs::exists(dir_ / "fallback.sqlite"));
  }
}

// A run that goes differently from its recording stops at the first frame that shows it. The walk's
// move is changed and the file's check values made anew, as a different build would play it.
TEST_F(ReplayTest, ARunThatGoesDifferentlyIsCaughtAtTheFrameWhereItDoes) {
  std::string out;
  ASSERT_EQ(run("--headless --prefs " + path("played.sqlite") + " --scenario " + scenario("levels/level05_win") +
                    " --record " + path("played.replay"),
                out),
            0)
      << out;
  replay::Recording r;
  ASSERT_TRUE(replay::readFile(path("played.replay"), r).ok);
  size_t changed = 0;
  for (size_t i = 100; i < r.frames.size() && !changed; ++i)
    for (replay::Action& a : r.frames[i].actions)
      if (a.kind == replay::Action::Move) {
        a.v.x += 0.25f;
        changed = i;
        break;
      }
  ASSERT_GT(changed, 0u) << "the scenario walks";
  std::string error;
  ASSERT_TRUE(replay::writeFile(path("other.replay"), r, error)) << error;
  EXPECT_EQ(run("--headless --replay " + path("other.replay"), out), 1);
  EXPECT_NE(out.find("the replay did not match its recording: frame " + std::to_string(changed) +
                     " went differently: the player is at"),
            std::string::npos)
      << out;
}

// The window's keys press HUD buttons without a pointer and say so to the input state: a recording
// keeps the press and the letting go at their frames, and a replay clicks the button on letting go,
// as the key did, once (a press held over frames is one click).
TEST_F(ReplayTest, AButtonPressedByAKeyIsKeptAndClickedAgainOnReplay) {
  eng::PreferenceStore store;
  auto world = [](int& clicks) {
    auto w = std::make_unique<eng::World>();
    w->createObject("Btn").addComponent<eng::Button>().clicked.add([&clicks] { ++clicks; });
    return w;
  };
  int recordedClicks = 0, replayedClicks = 0;
  replay::Recording r;
  {
    auto w = world(recordedClicks);
    replay::Recorder rec(*w, {});
    eng::InputState& in = eng::inputOf(*w).state();
    w->step();
    in.noteDirectPress("Btn", true);
    w->runFrames(3);
    in.noteDirectPress("Btn", false);
    w->step();
    r = rec.finish();
  }
  ASSERT_EQ(r.frames.size(), 5u);
  ASSERT_EQ(r.frames[1].actions.size(), 1u);
  EXPECT_EQ(r.frames[1].actions[0].kind, replay::Action::Press);
  EXPECT_EQ(r.frames[1].actions[0].line, "Btn");
  EXPECT_EQ(r.frames[1].actions[0].v.x, 1.0f);
  ASSERT_EQ(r.frames[4].actions.size(), 1u);
  EXPECT_EQ(r.frames[4].actions[0].v.x, 0.0f);

  // Through the file and back, then played on a world of its own.
  replay::Recording back;
  ASSERT_TRUE(replay::fromText(replay::toText(r), back).ok);
  auto w = world(replayedClicks);
  const replay::PlayResult played = replay::play(back, *w, store);
  EXPECT_TRUE(played.matched) << played.error;
  EXPECT_EQ(replayedClicks, 1);
}

// A small recording of every kind of record, written as the game writes it.
replay::Recording sample() {
  replay::Recording r;
  r.build = replay::buildVersion();
  r.start.seed = 42;
  r.start.level = 2;
  r.start.store = {{"LevelLocked", replay::StoredValue::Int, 3, 0, ""},
                   {"Volume", replay::StoredValue::Float, 0, 0.25f, ""},
                   {"Name", replay::StoredValue::String, 0, 0, "Ann \"quoted\"\n"}};
  for (int i = 0; i < 12; ++i) {
    replay::Frame f;
    f.at.player = eng::Vec3(0.1f * static_cast<float>(i), 0, 2);
    if (i % 3 == 0) f.actions.push_back({replay::Action::Move, "", eng::Vec3(0.05f, -0.16f, 0)});
    if (i == 4) f.actions.push_back({replay::Action::Step, "tap HUD/Pause", {}});
    if (i == 5) f.input.push_back({replay::FedInput::PDown, 3, eng::Vec2(100.5f, 200), ""});
    if (i == 6) f.input.push_back({replay::FedInput::KDown, 0, {}, "Space"});
    if (i == 7) f.at.events = {"Level2:DoorOpened"};
    r.frames.push_back(std::move(f));
  }
  r.end.player = eng::Vec3(2, 0, 2);
  return r;
}

// Line n of a recording's text (0: header, 1: start, 2 + k: frame k).
size_t lineStart(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
  return at;
}

TEST_F(ReplayTest, ACutEditedOrForeignFileIsRefusedBeforeAnythingRuns) {
  const std::string good = replay::toText(sample());
  replay::Recording back;
  ASSERT_TRUE(replay::fromText(good, back).ok) << replay::fromText(good, back).message();
  EXPECT_EQ(back.frames.size(), 12u);
  EXPECT_EQ(back.start.store, sample().start.store);
  EXPECT_EQ(back.frames[5].input[0].v.x, 100.5f);

  auto edit = [&](int line, size_t offset, char c) {
    std::string t = good;
    t[lineStart(t, line) + offset] = c;
    return t;
  };
  auto withBuild = [](const std::string& build, int format) {
    replay::Recording r = sample();
    r.build = build;
    r.format = format;
    return replay::toText(r);
  };
  std::string withoutFrame4 = good;
  withoutFrame4.erase(lineStart(good, 6), lineStart(good, 7) - lineStart(good, 6));

  struct Case {
    std::string name, text, reason;
    int frame;
  };
  const Case cases[] = {
      {"cut inside a frame", good.substr(0, lineStart(good, 7) + 20), "the file ends early, inside frame 5", 5},
      {"cut between frames", good.substr(0, lineStart(good, 8)), "the end record is missing after frame 5", 6},
      {"a position edited", edit(9, 30, '7'), "the file was altered or damaged: frame 7 does not read", 7},
      {"a check value edited", edit(6, lineStart(good, 7) - lineStart(good, 6) - 2, 'x'), "frame 4 does not read", 4},
      {"a frame taken out", withoutFrame4, "frame 4 does not read", 4},
      {"the seed edited", edit(1, 12, '9'), "the start record does not read", -1},
      {"another build", withBuild("0.0-elsewhere", replay::kFormatVersion),
       "recorded by build 0.0-elsewhere; this is build " + replay::buildVersion(), -1},
      {"another format", withBuild(replay::buildVersion(), 99),
       "format version 99, this build (" + replay::buildVersion() + ") plays format version " +
           std::to_string(replay::kFormatVersion),
       -1},
      {"not a replay", "scene Menu\nexpect active Menu\n", "this is not a replay file", -1},
      {"an empty file", "", "the file is empty", -1},
      {"more after the end", good + good.substr(lineStart(good, 2), lineStart(good, 3) - lineStart(good, 2)),
       "there is more after the end record", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replay::Recording r;
    const replay::ReadResult read = replay::fromText(c.text, r);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
    EXPECT_EQ(read.frame, c.frame) << read.reason;

    // The game says so and stops: nothing was played, and the user's store was never opened.
    std::ofstream(dir_ / "bad.replay", std::ios::binary) << c.text;
    std::string out;
    EXPECT_EQ(run("--headless --replay " + path("bad.replay"), out), 2) << out;
    EXPECT_NE(out.find("the replay " + path("bad.replay") + " was not played: " + read.message()), std::string::npos)
        << out;
    EXPECT_EQ(out.find("Replaying"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir_ / "fallback.sqlite"));
  }
  std::string out;
  EXPECT_EQ(run("--headless --replay " + path("missing.replay"), out), 2);
  EXPECT_NE(out.find("was not played: cannot read the file"), std::string::npos) << out;
  EXPECT_EQ(run("--headless --replay " + dir_.string(), out), 2);
  EXPECT_NE(out.find("was not played: it is a directory, not a replay file"), std::string::npos) << out;
}

}  // namespace
