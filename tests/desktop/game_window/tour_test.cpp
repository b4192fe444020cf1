// The look of the house, checked on the pictures a player would see: the tours of content/scenarios/
// (the front yard and the pool, the rooms, the scripted sequences, Gloomling walking, screaming and
// catching) played in the window under Xvfb, and every picture they take must be a picture: not
// blank, not a few flat colours, but textured walls and floors, lit and shaded, in hundreds of colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Tour {
  const char* scenario;
  std::vector<const char*> pictures;
};
void PrintTo(const Tour& t, std::ostream* os) { *os << t.scenario; }

class HouseTour : public ::testing::TestWithParam<Tour> {};

TEST_P(HouseTour, EveryPictureIsRichAndLit) {
  if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const Tour& t = GetParam();
  const std::string dir = std::string(GLOOM_TEST_BINARY_DIR) + "/" + t.scenario;
  std::system(("mkdir -p " + dir).c_str());
  for (const char* p : t.pictures) std::remove((dir + "/" + p).c_str());
  const std::string log = dir + "/run.log";
  const std::string cmd = "cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GLOOMLING_EXE + " --scenario " +
                          GLOOM_SOURCE_DIR + "/content/scenarios/" + t.scenario + ".scenario --prefs " + dir +
                          "/prefs.db --width 640 --height 360 --no-sound > " + log + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << log;
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" 0 failed"), std::string::npos) << text;
  for (const char* p : t.pictures) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir + "/" + p).c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << p << " was not written";
    std::set<uint32_t> colours;
    double sum = 0;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* c = px + i * 3;
      colours.insert(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
      sum += (c[0] + c[1] + c[2]) / 3.0;
    }
    stbi_image_free(px);
    const double mean = sum / static_cast<double>(count);
    EXPECT_GT(mean, 20) << p << " is all but black";
    EXPECT_LT(mean, 235) << p << " is all but white";
    EXPECT_GE(colours.size(), 500u) << p << " holds only " << colours.size() << " colours";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tours, HouseTour,
    ::testing::Values(Tour{"tour_outside", {"tour_front_yard.png", "tour_pool.png"}},
                      Tour{"tour_rooms", {"tour_hall.png", "tour_kitchen.png", "tour_dining_room.png", "tour_bedroom.png"}},
                      Tour{"tour_sequences",
                           {"tour_zonkey.png", "tour_gloomling_spell.png", "tour_mirror_broken.png", "tour_dyed_shower.png"}},
                      Tour{"tour_gloomling",
                           {"tour_gloomling_walking.png", "tour_gloomling_screaming.png", "tour_gloomling_catching.png"}}),
    [](const ::testing::TestParamInfo<Tour>& info) { return std::string(info.param.scenario); });

}  // namespace
