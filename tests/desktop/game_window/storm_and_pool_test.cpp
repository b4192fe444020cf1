// What the renderer shows of two things that only switch objects on and off: a lightning flash must
// light the yard it falls on, and the soap thrown into level 11's pool must turn its water from blue to
// pink. Both are played in the window under Xvfb by their scenarios in content/scenarios/, and the
// pictures they take are compared before and after.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Rgb {
  double r = 0, g = 0, b = 0;
  double mean() const { return (r + g + b) / 3; }
};

// Mean colour of a rectangle given in fractions of the picture, so the check holds at any window size.
Rgb meanOf(const std::string& file, double x0, double y0, double x1, double y1) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
  EXPECT_NE(px, nullptr) << file << " was not written";
  Rgb m;
  if (!px) return m;
  const int ax = static_cast<int>(x0 * w), bx = static_cast<int>(x1 * w);
  const int ay = static_cast<int>(y0 * h), by = static_cast<int>(y1 * h);
  double count = 0;
  for (int y = ay; y < by; ++y)
    for (int x = ax; x < bx; ++x) {
      const unsigned char* c = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      m.r += c[0];
      m.g += c[1];
      m.b += c[2];
      ++count;
    }
  stbi_image_free(px);
  m.r /= count;
  m.g /= count;
  m.b /= count;
  return m;
}

// Plays a window scenario in a folder of its own and returns that folder; the scenario must pass.
std::string playInWindow(const std::string& scenario) {
  const std::string dir = std::string(GLOOM_TEST_BINARY_DIR) + "/" + scenario;
  std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
  const std::string log = dir + "/run.log";
  const std::string cmd = "cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scenario " +
                          GLOOM_SOURCE_DIR + "/content/scenarios/" + scenario + ".scenario --prefs " + dir +
                          "/prefs.db --width 640 --height 360 --no-sound > " + log + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" 0 failed"), std::string::npos) << text;
  return dir;
}

TEST(StormInWindow, LightningLightsTheYardForItsFlash) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string dir = playInWindow("storm_lightning_in_window");
  // The yard below the hint bar, right of the picture-in-picture: the wall, the cage and the grass.
  const Rgb dark = meanOf(dir + "/storm_dark.png", 0.32, 0.30, 0.88, 0.98);
  const Rgb lit = meanOf(dir + "/storm_lightning.png", 0.32, 0.30, 0.88, 0.98);
  EXPECT_GT(lit.mean(), dark.mean() * 1.25) << "dark " << dark.mean() << ", lit " << lit.mean();
}

TEST(PoolInWindow, SoapTurnsTheBlueWaterPink) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string dir = playInWindow("pool_colour_in_window");
  // The water in front of the player's feet at the pool's edge, clear of the stick and the buttons.
  const Rgb before = meanOf(dir + "/pool_before.png", 0.45, 0.86, 0.75, 0.97);
  const Rgb after = meanOf(dir + "/pool_coloured.png", 0.45, 0.86, 0.75, 0.97);
  EXPECT_GT(before.b, before.r + 20) << "before: " << before.r << " " << before.g << " " << before.b;
  // Pink: red well up on the blue water's, and above the water's own blue and green.
  EXPECT_GT(after.r, before.r + 50) << "after: " << after.r << " " << after.g << " " << after.b;
  EXPECT_GT(after.r, after.b) << "after: " << after.r << " " << after.g << " " << after.b;
  EXPECT_GT(after.r, after.g * 1.5) << "after: " << after.r << " " << after.g << " " << after.b;
}

}  // namespace
