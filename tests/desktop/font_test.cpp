// Text layout with the bundled font: the part of text drawing that needs no GPU.
#include <gtest/gtest.h>

#include "desktop/font.h"

namespace {

struct FontTest : ::testing::Test {
  eng::desktop::Font font;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(font.load(std::string(GLOOM_SOURCE_DIR) + "/content/fonts/DejaVuSans.ttf", 48, err)) << err;
  }
};

TEST_F(FontTest, AlignmentWrappingAndLineBreaks) {
  using eng::UiTextAlign;
  std::vector<eng::desktop::GlyphQuad> q;
  const eng::Rect box{100, 50, 400, 200};
  font.layout("Hide!", 32, box, UiTextAlign::Left, eng::UiTextVAlign::Top, true, q);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_NEAR(q[0].screen.x, 100, 4);
  EXPECT_GT(q[0].screen.y, 50);
  EXPECT_LT(q[0].screen.y + q[0].screen.height, 50 + 40);

  float w = font.measure("Hide!", 32);
  q.clear();
  font.layout("Hide!", 32, box, UiTextAlign::Right, eng::UiTextVAlign::Top, true, q);
  EXPECT_NEAR(q.back().screen.x + q.back().screen.width, 500, 6);
  q.clear();
  font.layout("Hide!", 32, box, UiTextAlign::Center, eng::UiTextVAlign::Top, true, q);
  EXPECT_NEAR(q[0].screen.x, 100 + (400 - w) / 2, 4);

  // Wrapping keeps every glyph inside the box and starts new lines further down.
  q.clear();
  font.layout("Find the crowbar in the kitchen and open the cellar door", 32, box, UiTextAlign::Left, eng::UiTextVAlign::Top, true, q);
  float maxRight = 0, maxBottom = 0;
  for (const auto& g : q) {
    maxRight = std::max(maxRight, g.screen.x + g.screen.width);
    maxBottom = std::max(maxBottom, g.screen.y);
  }
  EXPECT_LE(maxRight, 500 + 1);
  EXPECT_GT(maxBottom, 50 + 2 * 32);

  // Without wrap the same text runs off to the right; '\n' always breaks.
  q.clear();
  font.layout("Find the crowbar in the kitchen and open the cellar door", 32, box, UiTextAlign::Left, eng::UiTextVAlign::Top, false, q);
  EXPECT_GT(q.back().screen.x, 500);
  q.clear();
  font.layout("A\nB", 32, box, UiTextAlign::Left, eng::UiTextVAlign::Top, false, q);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(q[1].screen.y - q[0].screen.y, font.lineHeight(32), 2);
}

TEST_F(FontTest, Utf8AndMissingGlyphs) {
  EXPECT_EQ(eng::desktop::decodeUtf8("Caf\xc3\xa9"), (std::vector<uint32_t>{'C', 'a', 'f', 0xE9}));
  EXPECT_EQ(eng::desktop::decodeUtf8("\xc3"), (std::vector<uint32_t>{0xFFFD}));
  EXPECT_EQ(eng::desktop::decodeUtf8("\xe2\x82"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
  // Characters beyond the baked range draw as '?', so nothing silently disappears.
  EXPECT_FLOAT_EQ(font.measure("\xe2\x98\x83", 20), font.measure("?", 20));
  std::string err;
  eng::desktop::Font bad;
  EXPECT_FALSE(bad.load(std::string(GLOOM_SOURCE_DIR) + "/content/sounds/click.sfx", 32, err));
  EXPECT_NE(err.find("click.sfx"), std::string::npos) << err;
}

}  // namespace
