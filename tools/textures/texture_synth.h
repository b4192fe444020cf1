#pragma once
// The surface descriptions behind the build-time textures (content/materials/*.tex): parsed, checked and
// painted here, written as PNG by the gloom_textures tool. Every texture tiles: its right edge runs on
// into its left and its bottom into its top, so a wall or floor can repeat it without seams.
//
// A description is a list of lines; '#' starts a comment.
//   pattern <name>         what is painted (required): planks, tiles, brick, stripes, damask, panels,
//                          plaster, carpet, grass, gravel, weave, brushed
//   size <pixels>          width and height, a power of two from 32 to 1024 (default 256)
//   seed <n>               noise seed (default 1), so a build is repeatable
//   base <r> <g> <b>       the main colour, each 0..1 (required)
//   accent <r> <g> <b>     the second colour: grout, mortar, stripes, the motif (default: base darkened)
//   detail <r> <g> <b>     the third: gaps, thin lines, speckles (default: accent darkened)
//   count <n>              how many boards, tiles, bricks, stripes, panels or threads across (1..64)
//   gap <fraction>         width of joints and gaps as a fraction of one cell (0..0.3)
//   noise <amount>         strength of the grain, 0..1 (default 0.25)
//   scale <n>              the grain's coarseness: noise cells across the texture (1..128, default 8)
// An error names the file and the line, and nothing is written.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tex {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

struct Description {
  std::string pattern;
  int size = 256;
  uint32_t seed = 1;
  Rgb base, accent, detail;
  bool hasBase = false, hasAccent = false, hasDetail = false;
  int count = 4;
  float gap = 0.04f;
  float noise = 0.25f;
  int scale = 8;
};

// The patterns a description may name.
const std::vector<std::string>& patterns();

// Reads a description; on failure returns false with one "file:line: reason" per problem in `errors`.
bool parse(std::istream& in, const std::string& file, Description& out, std::vector<std::string>& errors);

// Paints the texture: size * size pixels, RGBA, row by row from the top. A shift paints the same surface
// moved by that many pixels, which for a tiling texture is the picture rolled round.
std::vector<uint8_t> paint(const Description& d, int shiftX = 0, int shiftY = 0);

}  // namespace tex
