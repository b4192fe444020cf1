// A win recorded headless and watched in the window: the replay plays every frame as recorded and
// ends on the level-complete screen, which its last picture shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>

#include "app/replay.h"

namespace {

// Runs the built game as a child process through std::system and judges it by what it leaves
// behind: exit status, logs, a PNG and a recording file. The first test records without a window
// and replays in one; the second records in a window and replays without. Both work in a temp
// folder named after the process id, emptied before use and removed on the last line, and both
// skip when the tools they need are not on the PATH.
bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }
bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// A file that cannot be opened gives an empty string rather than an error, so this can stand in
// any failure message. A search in a missing log then finds nothing, and the check on it fails.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(ReplayWindow, ARecordedWinWatchedInTheWindowEndsOnTheLevelCompleteScreen) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloom-replay-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string exe = GLOOMLING_EXE, replay = (dir / "win1.replay").string(), png = (dir / "end.png").string();
  const std::string record = exe + " --headless --prefs " + (dir / "played.sqlite").string() + " --scenario " +
                             GLOOM_SOURCE_DIR + "/content/scenarios/levels/level01_win.scenario --record " + replay +
                             " > " + (dir / "record.log").string() + " 2>&1";
  // A failed ASSERT returns from the test before the folder is removed, so the logs and the
  // recording stay on disk.
  ASSERT_EQ(std::system(record.c_str()), 0) << slurp(dir / "record.log");
  // The variables set in front of xvfb-run are inherited by the game it starts. No --prefs is
  // passed here, unlike in the recording run: GLOOMLING_PREFS names a store that must still not
  // exist when the replay is over. The -a lets xvfb-run pick a free display number, so runs side
  // by side do not collide.
  const std::string watch = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 GLOOMLING_PREFS=" +
                            (dir / "fallback.sqlite").string() + " xvfb-run -a -s \"-screen 0 1280x720x24\" " + exe +
                            " --replay " + replay + " --replay-screenshot " + png +
                            " --width 640 --height 360 --no-sound --log " + (dir / "watch.log").string() + " > " +
                            (dir / "console.log").string() + " 2>&1";
  ASSERT_EQ(std::system(watch.c_str()), 0) << slurp(dir / "watch.log") << slurp(dir / "console.log");
  const std::string log = slurp(dir / "watch.log");
  EXPECT_NE(log.find("OpenGL"), std::string::npos) << "the replay ran in a window";
  EXPECT_NE(log.find("Level completed1"), std::string::npos) << log;
  EXPECT_NE(log.find("The replay matched its recording"), std::string::npos) << log;

  // The level-complete screen: NEXT on its green, RETRY on its purple, under the win's line.
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << png;
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 360);
  // Three bytes a pixel, as stbi_load was asked for 3 channels, with row 0 at the top: (130, 262)
  // starts at byte 3 * (262 * 640 + 130) = 503430. Nothing checks the bounds, so the size has to
  // be asserted first.
  auto at = [&](int x, int y) { return px + 3 * (y * w + x); };
  const unsigned char* next = at(130, 262);
  const unsigned char* retry = at(270, 262);
  // The bytes are promoted to int before the 40 is added, so a red of 230 asks for a green above
  // 270 and fails instead of wrapping round.
  EXPECT_GT(next[1], next[0] + 40) << "NEXT is green";
  EXPECT_GT(next[1], next[2] + 40) << "NEXT is green";
  EXPECT_GT(retry[0], retry[1] + 40) << "RETRY is purple";
  EXPECT_GT(retry[2], retry[1] + 40) << "RETRY is purple";
  stbi_image_free(px);
  EXPECT_FALSE(std::filesystem::exists(dir / "fallback.sqlite")) << "a replay plays on a scratch store";
  std::filesystem::remove_all(dir);
}

// A player's session in the window, played with the keyboard: the sprint key presses the HUD's sprint
// button outside the input layer, the walking key goes through it. Both are in the recording, and the
// session replays headless frame for frame.
TEST(ReplayWindow, APlayersWindowSessionOnTheKeyboardReplaysHeadlessAsItWasPlayed) {
  if (!haveXvfb() || !haveXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloom-replay-session-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string exe = GLOOMLING_EXE, replay = (dir / "session.replay").string();
  {
    // The inner block closes the stream, which flushes the script to disk before bash reads it.
    std::ofstream script(dir / "play.sh");
    // The game runs in the background so that the same shell can send it keys. Shift_R is held for
    // about 2.5 seconds, with w down for one second inside that time. The closing wait makes the
    // game's exit status the script's own, which is how a failed game reaches the ASSERT below.
    script << "set -u\n"
           << exe << " --level 2 --seconds 10 --no-sound --width 640 --height 360 --prefs " << (dir / "played.sqlite").string()
           << " --record " << replay << " --log " << (dir / "session.log").string() << " &\n"
           << "game=$!\n"
           // Keys sent before the window is there would go nowhere.
           << "timeout 60 xdotool search --sync --name Gloomling >/dev/null\n"
           << "timeout 10 xdotool search --name Gloomling windowfocus >/dev/null 2>&1\n"
           << "sleep 1\n"
           << "xdotool keydown Shift_R; sleep 1; xdotool keydown w; sleep 1; xdotool keyup w; sleep 0.5; xdotool keyup Shift_R\n"
           << "wait $game\n";
  }
  // One xvfb-run wraps the whole script, so xdotool and the game share a display.
  const std::string play = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s \"-screen 0 1280x720x24\" bash " +
                           (dir / "play.sh").string() + " > " + (dir / "console.log").string() + " 2>&1";
  ASSERT_EQ(std::system(play.c_str()), 0) << slurp(dir / "console.log") << slurp(dir / "session.log");

  gloom::app::replay::Recording r;
  const auto read = gloom::app::replay::readFile(replay, r);
  ASSERT_TRUE(read.ok) << read.message();
  EXPECT_EQ(r.start.level, 2);
  EXPECT_EQ(r.start.videos, "card");
  bool walkKey = false, sprintPressed = false, sprintReleased = false;
  for (const auto& f : r.frames) {
    for (const auto& e : f.input) walkKey |= e.kind == gloom::app::replay::FedInput::KDown && e.key == "W";
    // The conditional picks which flag to set: a press with a non-zero v.x counts as pressed, one
    // with zero as let go.
    for (const auto& a : f.actions)
      if (a.kind == gloom::app::replay::Action::Press && a.line == "SprintBtn") (a.v.x != 0 ? sprintPressed : sprintReleased) = true;
  }
  EXPECT_TRUE(walkKey) << "the walking key reached the input layer";
  EXPECT_TRUE(sprintPressed && sprintReleased) << "the sprint key pressed and let go of the HUD button";

  const std::string watch = exe + " --headless --replay " + replay + " > " + (dir / "replay.log").string() + " 2>&1";
  EXPECT_EQ(std::system(watch.c_str()), 0) << slurp(dir / "replay.log");
  // The number comes from the recording read above, so a message with any other frame count fails.
  EXPECT_NE(slurp(dir / "replay.log").find("The replay matched its recording: " + std::to_string(r.frames.size()) + " frames"),
            std::string::npos)
      << slurp(dir / "replay.log");
  std::filesystem::remove_all(dir);
}

}  // namespace
