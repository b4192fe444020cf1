// The game executable hands its window to the desktop front-end: --screenshot and --frames reach it
// through the executable's own options, and the picture has the window's size. A test program of
// its own, so the desktop tests do not wait for every game module to build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
