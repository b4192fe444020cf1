// Atlas descriptions: sprites as pixel rectangles of a texture; a broken file adds nothing and says
// what is wrong where.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/render/sprite_library.h"

namespace {

// The library is a singleton shared with other tests in the process, so it is cleared at both
// ends.
TEST(SpriteAtlas, LoadsRegionsAndNamesEveryProblem) {
  auto& lib = eng::SpriteLibrary::instance();
  lib.clear();
  const std::string dir = std::string(GLOOM_TEST_BINARY_DIR);
  const std::string good = dir + "/hud_test.atlas.json", bad = dir + "/bad_test.atlas.json";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(good) << R"({"texture": "hud", "size": [512, 256],
    "sprites": {"hint": [0, 0, 128, 128], "lock": [384, 128, 128, 128]}})";
  std::ofstream(bad) << R"({"texture": "hud", "size": [512, 256],
    "sprites": {"ok": [0, 0, 8, 8], "huge": [500, 0, 64, 64], "odd": "left"}})";
  std::vector<std::string> errors;
  EXPECT_EQ(lib.loadAtlas(good, errors), 2);
  EXPECT_TRUE(errors.empty());
  eng::SpriteRegion lock = lib.find("lock");
  EXPECT_EQ(lock.texture, "hud");
  // Pixels divided by the texture size: 384/512, 128/256, 128/512 and 128/256.
  EXPECT_EQ(lock.uv, (eng::Rect{0.75f, 0.5f, 0.25f, 0.5f}));
  // A name without a region falls back to a texture of that same name.
  EXPECT_EQ(lib.find("plain_picture").texture, "plain_picture");

  // "huge" ends at 500 + 64 = 564, past the width of 512, and "odd" is not an array. One load
  // reports both, and the valid "ok" is dropped with them.
  EXPECT_EQ(lib.loadAtlas(bad, errors), 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bad_test.atlas.json: sprite 'huge' lies outside the 512 x 256 texture"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("sprite 'odd' must be [x, y, width, height]"), std::string::npos) << errors[1];
  EXPECT_FALSE(lib.has("ok")) << "nothing of a broken atlas is added";
  // Emptied so that the single error expected next belongs to the missing file alone.
  errors.clear();
  EXPECT_EQ(lib.loadAtlas(dir + "/missing.atlas.json", errors), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing.atlas.json"), std::string::npos);
  std::remove(good.c_str());
  std::remove(bad.c_str());
  lib.clear();
}

}  // namespace
