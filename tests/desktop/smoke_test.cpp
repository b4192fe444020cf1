// The desktop build under a virtual display: start it, let it draw a room with geometry, lights and
// interface text, and check the PNG it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Image {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  ~Image() {
    if (px) stbi_image_free(px);
  }
  const unsigned char* at(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 3; }
};

// Desktop core profile, and the ES 3.0 profile of the phone (the same shaders with the ES header).
class DesktopSmoke : public ::testing::TestWithParam<bool> {};

TEST_P(DesktopSmoke, RendersTheRoomAndItsTextToPng) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string tag = GetParam() ? "_gles" : "";
  const std::string png = std::string(GLOOM_TEST_BINARY_DIR) + "/desktop_smoke" + tag + ".png";
  std::remove(png.c_str());
  // In a sanitizer build the child still stops on memory errors, but its leak report is switched off:
  // the display and GL driver libraries keep allocations until exit that are not ours to free.
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ") +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOM_VIEW_EXE +
                          " --screenshot " + png + " --frames 20 --width 1280 --height 720 --no-sound" +
                          (GetParam() ? " --gles" : "") + " > " + GLOOM_TEST_BINARY_DIR + "/desktop_smoke" + tag +
                          ".log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << GLOOM_TEST_BINARY_DIR << "/desktop_smoke" << tag << ".log";

  Image img;
  int n = 0;
  img.px = stbi_load(png.c_str(), &img.w, &img.h, &n, 3);
  ASSERT_NE(img.px, nullptr) << png << " is missing or not a PNG";
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);

  // Not blank: lit geometry gives many distinct colours and a real spread of brightness.
  std::set<int> colours;
  double sum = 0, sum2 = 0;
  for (int y = 0; y < img.h; y += 4)
    for (int x = 0; x < img.w; x += 4) {
      const unsigned char* p = img.at(x, y);
      colours.insert((p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2));
      double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += l;
      sum2 += l * l;
    }
  double count = (img.w / 4) * (img.h / 4);
  double stddev = std::sqrt(sum2 / count - (sum / count) * (sum / count));
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(stddev, 10.0);

  // The instruction bar (x 320..960, y 605..665) holds yellow text on a dark bar: some pixels are
  // text-coloured, most are not.
  int yellow = 0, total = 0;
  for (int y = 605; y < 665; ++y)
    for (int x = 320; x < 960; ++x, ++total) {
      const unsigned char* p = img.at(x, y);
      if (p[0] > 200 && p[1] > 170 && p[2] < 110) ++yellow;
    }
  EXPECT_GT(yellow, 300) << "no text-coloured pixels where the text is";
  EXPECT_LT(yellow, total / 3) << "the text region is a solid block, not text";

  // The picture-in-picture camera draws its own view into the top-left 30 %: its dark red
  // background shows there and nowhere in the main view's sky.
  auto reddish = [&](int x, int y) {
    const unsigned char* p = img.at(x, y);
    return p[0] > p[2] + 8;
  };
  int pipRed = 0;
  for (int y = 0; y < 216; y += 2)
    for (int x = 0; x < 384; x += 2) pipRed += reddish(x, y);
  EXPECT_GT(pipRed, 100);
  EXPECT_FALSE(reddish(700, 20)) << "the main view's sky should be the dark blue background";
}

INSTANTIATE_TEST_SUITE_P(Profiles, DesktopSmoke, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlEs3" : "GlCore"; });

// The viewer's room has a lamp hanging over the end of the table and a wardrobe by the wall: with
// the lamps' shadows the floor under the table and the wall behind the wardrobe go dark, while the
// open floor stays as it was. Each profile, as the ES one reads its depth cubes through its own
// precision rules.
class LampShadows : public ::testing::TestWithParam<bool> {};

TEST_P(LampShadows, DarkenWhatStandsBehindFurnitureAndNothingElse) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const std::string tag = GetParam() ? "_gles" : "";
  auto shoot = [&](const char* name, const char* extra, Image& img) {
    const std::string png = std::string(GLOOM_TEST_BINARY_DIR) + "/lamp_" + name + tag + ".png";
    std::remove(png.c_str());
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ") +
                            "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOM_VIEW_EXE + " --screenshot " + png +
                            " --frames 20 --width 1280 --height 720 --no-sound" + (GetParam() ? " --gles" : "") + extra +
                            " > " + png + ".log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << png << ".log";
    int n = 0;
    img.px = stbi_load(png.c_str(), &img.w, &img.h, &n, 3);
    ASSERT_NE(img.px, nullptr) << png;
  };
  Image lit, plain;
  shoot("shadows", "", lit);
  shoot("plain", " --no-lamp-shadows", plain);
  if (HasFatalFailure()) return;
  auto mean = [](const Image& img, int x0, int y0, int x1, int y1) {
    double s = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = img.at(x, y);
        s += (p[0] + p[1] + p[2]) / 3.0;
      }
    return s / ((x1 - x0) * (y1 - y0));
  };
  const double underTable = mean(lit, 400, 430, 560, 460), underTablePlain = mean(plain, 400, 430, 560, 460);
  const double behind = mean(lit, 800, 200, 830, 380), behindPlain = mean(plain, 800, 200, 830, 380);
  const double open = mean(lit, 700, 560, 900, 600), openPlain = mean(plain, 700, 560, 900, 600);
  EXPECT_LT(underTable, underTablePlain * 0.7) << "the table throws no shadow on the floor";
  EXPECT_LT(behind, behindPlain * 0.85) << "the wardrobe throws no shadow on the wall";
  EXPECT_NEAR(open, openPlain, 3) << "the lamp's light on the open floor changed: its own faces shadow it";
}

INSTANTIATE_TEST_SUITE_P(Profiles, LampShadows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlEs3" : "GlCore"; });

}  // namespace
