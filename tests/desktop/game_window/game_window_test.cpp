// The game executable hands its window to the desktop front-end: --screenshot and --frames reach it
// through the executable's own options, and the picture has the window's size. A test program of
// its own, so the desktop tests do not wait for every game module to build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <string>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

TEST(GameWindow, TheGameExecutableOpensItsWindowThroughTheFrontEnd) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string png = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke.png";
  const std::string prefs = std::string(GLOOM_TEST_BINARY_DIR) + "/gloomling_smoke_prefs.db";
  std::remove(png.c_str());
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ") +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scene Demo --prefs " +
                          prefs + " --screenshot " + png + " --frames 5 --width 800 --height 600 --no-sound > " +
                          GLOOM_TEST_BINARY_DIR + "/gloomling_smoke.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << GLOOM_TEST_BINARY_DIR << "/gloomling_smoke.log";
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << png;
  stbi_image_free(px);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

}  // namespace

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool load(const std::string& path) {
    int n = 0;
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!p) return false;
    px.assign(p, p + static_cast<size_t>(w) * h * 3);
    stbi_image_free(p);
    return true;
  }
};

// A scenario without --headless plays in the window frame by frame: its screenshots are pictures of
// the level as it goes, so the picture after the walk differs from the one at the start.
TEST(GameWindow, AScenarioPlaysInTheWindowAndTakesItsPictures) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string dir = GLOOM_TEST_BINARY_DIR;
  const std::string start = dir + "/walk_in_window_start.png", hall = dir + "/walk_in_window_hall.png";
  std::remove(start.c_str());
  std::remove(hall.c_str());
  const std::string log = dir + "/walk_in_window.log";
  const std::string cmd = "cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scenario " +
                          GLOOM_SOURCE_DIR + "/content/scenarios/walk_in_window.scenario --prefs " + dir +
                          "/walk_in_window.db --width 640 --height 360 --no-sound > " + log + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("OpenGL"), std::string::npos) << "the scenario did not run in the window";
  EXPECT_NE(text.find("5 passed, 0 failed"), std::string::npos) << text;

  Picture a, b;
  ASSERT_TRUE(a.load(start)) << start;
  ASSERT_TRUE(b.load(hall)) << hall;
  ASSERT_EQ(a.w, 640);
  ASSERT_EQ(a.h, 360);
  ASSERT_EQ(b.px.size(), a.px.size());
  size_t differ = 0;
  for (size_t i = 0; i < a.px.size(); i += 3)
    differ += std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) + std::abs(a.px[i + 2] - b.px[i + 2]) > 30;
  EXPECT_GT(differ, a.px.size() / 3 / 10) << "the two pictures should show different places";
}

}  // namespace
