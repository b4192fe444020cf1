// The build-time surface painter: descriptions with errors name the file and line; every pattern paints
// a rich, repeatable picture that tiles without a seam.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "tools/textures/texture_synth.h"

namespace {

// Parses under the fixed name wall.tex, which the expected messages repeat. Problems come back in
// the errors list, with false as the result, rather than as an exception.
bool parseText(const std::string& text, tex::Description& d, std::vector<std::string>& errors) {
  std::istringstream in(text);
  return tex::parse(in, "wall.tex", d, errors);
}

TEST(TextureDescription, ErrorsNameTheFileTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The last two cases expect no line number, since a missing key has no line to point at.
  const Case cases[] = {
      {"pattern zigzag\nbase 0.5 0.5 0.5\n", "wall.tex:1: unknown pattern \"zigzag\""},
      {"pattern tiles\nbase 2 0 0\n", "wall.tex:2: \"base\" is 2, outside 0..1"},
      {"pattern tiles\nbase 0.5 0.5\n", "wall.tex:2: \"base\" takes 3 value(s), not 2"},
      {"pattern tiles\nbase 0.5 0.5 0.5\nsize 100\n", "wall.tex:3: \"size\" must be a power of two"},
      {"pattern tiles\nbase 0.5 0.5 0.5\ncount 2.5\n", "wall.tex:3: \"count\" must be a whole number"},
      {"pattern tiles\nbase 0.5 0.5 0.5\ngap wide\n", "wall.tex:3: \"wide\" is not a number"},
      {"pattern tiles\nbase 0.5 0.5 0.5\nsparkle 1\n", "wall.tex:3: unknown key \"sparkle\""},
      {"# only a comment\nbase 0.5 0.5 0.5\n", "no \"pattern\" line"},
      {"pattern tiles\n", "no \"base\" colour"},
  };
  for (const auto& c : cases) {
    tex::Description d;
    std::vector<std::string> errors;
    EXPECT_FALSE(parseText(c.text, d, errors)) << c.text;
    // Has to be an ASSERT: errors[0] below must not be read from an empty list.
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(TextureDescription, ReadsEveryKeyAndIgnoresComments) {
  tex::Description d;
  std::vector<std::string> errors;
  ASSERT_TRUE(parseText("pattern brick   # red brick\nsize 64\nseed 9\nbase 0.6 0.2 0.1\naccent 0.7 0.7 0.6\n"
                        "detail 0.3 0.1 0.05\ncount 6\ngap 0.08\nnoise 0.4\nscale 16\n",
                        d, errors))
      << ::testing::PrintToString(errors);
  // The spaces and the comment after the name must not become part of it.
  EXPECT_EQ(d.pattern, "brick");
  EXPECT_EQ(d.size, 64);
  EXPECT_EQ(d.seed, 9u);
  EXPECT_EQ(d.count, 6);
  EXPECT_FLOAT_EQ(d.gap, 0.08f);
  EXPECT_FLOAT_EQ(d.noise, 0.4f);
  EXPECT_EQ(d.scale, 16);
  EXPECT_FLOAT_EQ(d.accent.g, 0.7f);
  // Detail is optional, as the painting test below parses without it; this flag records that the
  // line was given.
  EXPECT_TRUE(d.hasDetail);
}

TEST(TexturePainting, EveryPatternIsRichRepeatableAndTiles) {
  // The names come from the painter itself, so a pattern added to that list is tested without a
  // change here.
  for (const auto& pattern : tex::patterns()) {
    tex::Description d;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseText("pattern " + pattern + "\nsize 128\nbase 0.55 0.42 0.3\naccent 0.3 0.35 0.5\n", d, errors));
    const auto px = tex::paint(d);
    // Four bytes a pixel, 65536 in all. The loops below index by this size, so a wrong one ends
    // the test.
    ASSERT_EQ(px.size(), size_t(128 * 128 * 4));
    std::set<uint32_t> colours;
    // Packs red, green and blue into one number so that the set counts distinct colours: 200, 100,
    // 50 becomes 0xC86432. The fourth byte is left out.
    for (size_t i = 0; i < px.size(); i += 4) colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
    EXPECT_GE(colours.size(), 100u) << pattern << " paints only " << colours.size() << " colours";
    EXPECT_EQ(tex::paint(d), px) << pattern << " is not repeatable";
    // It tiles: the surface painted half a picture further on is this picture rolled round by half.
    const auto shifted = tex::paint(d, 64, 64);
    size_t off = 0;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        // Pixel (100, 10) of the shifted picture is compared with (36, 74) of the first, as 100 +
        // 64 wraps round at 128.
        const size_t a = (size_t(y) * 128 + size_t(x)) * 4, b = (size_t((y + 64) % 128) * 128 + size_t((x + 64) % 128)) * 4;
        // Adds one for each channel that is more than 8 steps away; smaller differences are
        // tolerated.
        for (int ch = 0; ch < 3; ++ch) off += std::abs(int(shifted[a + size_t(ch)]) - int(px[b + size_t(ch)])) > 8;
      }
    }
    // The limit is 49152 / 200 = 245 in whole numbers, so at most 244 channels, about half a
    // percent, may differ.
    EXPECT_LT(off, size_t(128 * 128 * 3 / 200)) << pattern << " does not tile: " << off << " channels differ";
    // Changed last, since the comparisons above need one seed throughout. The text sets no seed,
    // so this check relies on the default being something other than 2.
    d.seed = 2;
    EXPECT_NE(tex::paint(d), px) << pattern << " ignores its seed";
  }
}

}  // namespace
