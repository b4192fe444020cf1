// A win recorded headless and watched in the window: the replay plays every frame as recorded and
// ends on the level-complete screen, which its last picture shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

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
  ASSERT_EQ(std::system(record.c_str()), 0) << slurp(dir / "record.log");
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
  auto at = [&](int x, int y) { return px + 3 * (y * w + x); };
  const unsigned char* next = at(130, 262);
  const unsigned char* retry = at(270, 262);
  EXPECT_GT(next[1], next[0] + 40) << "NEXT is green";
  EXPECT_GT(next[1], next[2] + 40) << "NEXT is green";
  EXPECT_GT(retry[0], retry[1] + 40) << "RETRY is purple";
  EXPECT_GT(retry[2], retry[1] + 40) << "RETRY is purple";
  stbi_image_free(px);
  EXPECT_FALSE(std::filesystem::exists(dir / "fallback.sqlite")) << "a replay plays on a scratch store";
  std::filesystem::remove_all(dir);
}

}  // namespace
