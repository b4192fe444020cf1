/*
 * Reads a short text description of a surface and paints it as a square RGBA picture. parse fills
 * a Description and gathers its complaints in a list instead of stopping at the first; paint then
 * settles the fallback colours, looks the pattern up by name and calls one Painter method per
 * pixel. Those methods work out a colour from the position alone and keep nothing between pixels.
 * Variation comes from hashing lattice cell numbers with the seed, and these are wrapped so that
 * cells cut by a border continue on the opposite side. Shading may push colours outside 0..1; they
 * are clamped on output.
 */
#include "tools/textures/texture_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace tex {

namespace {

constexpr float kPi = 3.14159265f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// Uses floor rather than truncation, so negative positions continue the same sawtooth: -0.25 gives
// 0.75.
float fract(float v) { return v - std::floor(v); }
// Expects t in 0..1. The slope is zero at both ends, which hides the lattice lines where two noise
// cells meet.
float smooth(float t) { return t * t * (3 - 2 * t); }
float mixf(float a, float b, float t) { return a + (b - a) * t; }
Rgb mix(Rgb a, Rgb b, float t) { return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t)}; }
Rgb scaled(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Depends on unsigned arithmetic wrapping around. Any change to the constants or shifts changes
// every painted texture, since all the variation is drawn from here.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits because a float holds integers of that size exactly. Both ends can occur, so the
// result may be exactly 1.
float hash01(int x, int y, uint32_t seed) { return float(hash(uint32_t(x), uint32_t(y), seed) & 0xffffffu) / float(0xffffff); }
// The % operator keeps the sign of i, so -1 % 4 is -1; adding n and reducing again gives 3. n must
// not be 0.
int wrap(int i, int n) { return ((i % n) + n) % n; }

// Value noise on a lattice of `cells` across each axis, wrapped so that it tiles over u, v in [0, 1).
float noise(float u, float v, int cellsX, int cellsY, uint32_t seed) {
  const float x = u * float(cellsX), y = v * float(cellsY);
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
  // Wrapping the corner numbers makes the noise tile: in the last column x0 + 1 equals cellsX and
  // reads the same value as column 0.
  auto at = [&](int i, int j) { return hash01(wrap(i, cellsX), wrap(j, cellsY), seed); };
  return mixf(mixf(at(x0, y0), at(x0 + 1, y0), fx), mixf(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Four octaves of it, still tiling: every octave's lattice is a whole multiple of the first.
float fbm(float u, float v, int cellsX, int cellsY, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 4; ++o) {
    // Each octave doubles the cells and halves the weight, and its own seed offset keeps the finer
    // lattices from repeating the values of the coarse one. Dividing by the summed weights,
    // 0.9375, brings the result back to 0..1.
    sum += amp * noise(u, v, cellsX << o, cellsY << o, seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Holds the description by reference, so it must not outlive it. The accent and detail stored here
// are the resolved colours; the pattern methods use these rather than the ones in the description,
// which may be unset.
struct Painter {
  const Description& d;
  Rgb accent, detail;

  // Centres the noise on zero and scales it to at most d.noise either way, ready for shade.
  // Different salts give independent fields, so two uses in one pattern do not line up.
  float grain(float u, float v, int sx, int sy, uint32_t salt = 0) const {
    return (fbm(u, v, sx, sy, d.seed + salt) - 0.5f) * 2 * d.noise;
  }
  // Amount is relative brightness: 0 leaves the colour alone and -0.22 keeps 78 percent of it.
  // Nothing is clamped here.
  Rgb shade(Rgb c, float amount) const { return scaled(c, 1 + amount); }
  // A value per pixel of the picture (fibres, specks), wrapped with it.
  float pixelHash(float u, float v, uint32_t seed) const {
    // At a pixel centre the floor gives back the pixel's own number, so neighbours get unrelated
    // values. It also means that specks change place when the picture size changes.
    return hash01(wrap(int(std::floor(u * float(d.size))), d.size), wrap(int(std::floor(v * float(d.size))), d.size), seed);
  }

  // Distance (in cell fractions) to the nearest edge of the cell that (x, y) lies in.
  static float edge(float x, float y) {
    const float fx = fract(x), fy = fract(y);
    return std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
  }

  Rgb planks(float u, float v) const {
    const int rows = d.count;
    const float y = v * float(rows);
    const int row = wrap(int(std::floor(y)), rows);
    // Two boards per row, their joints staggered from row to row.
    const float shift = hash01(row, 7, d.seed);
    const float x = fract(u + shift) * 2;
    // Numbers the two boards of row r as 2r and 2r + 1. The number feeds the hashes for tone and
    // tint, so both stay constant along a board.
    const int board = int(std::floor(x)) + row * 2;
    const float tone = (hash01(board, 3, d.seed) - 0.5f) * 0.35f;
    // The factor 6 is even, so one full step in v adds a whole number of sine periods and the
    // rings meet at the top and bottom borders. The noise term bends them into grain.
    const float rings = std::sin((v * float(rows) * 6 + fbm(u, v, 2, d.scale, d.seed) * 4) * kPi) * 0.5f + 0.5f;
    Rgb c = mix(d.base, accent, clamp01(rings * 0.45f + hash01(board, 5, d.seed) * 0.3f));
    c = shade(c, tone + grain(u, v, d.scale / 4 + 1, d.scale * 4, 11));
    const float fy = fract(y), fx = fract(x);
    const float joint = std::min(std::min(fy, 1 - fy), std::min(fx, 1 - fx) * 0.25f);
    if (joint < d.gap * 0.5f) c = detail;
    return c;
  }

  Rgb tiles(float u, float v) const {
    const float x = u * float(d.count), y = v * float(d.count);
    const int tx = wrap(int(std::floor(x)), d.count), ty = wrap(int(std::floor(y)), d.count);
    // Half the gap is taken from each side of a tile edge, so a gap of 0.1 gives joints a tenth of
    // a tile wide.
    if (edge(x, y) < d.gap * 0.5f) return shade(accent, grain(u, v, d.scale, d.scale, 5) * 0.5f);
    const float tone = (hash01(tx, ty, d.seed) - 0.5f) * 0.16f;
    // A soft glaze highlight across each tile.
    const float glaze = (1 - std::fabs(fract(x) - fract(y))) * 0.08f;
    // Asks for hasDetail because paint fills in a detail colour even when none was given; without
    // the test, plain tiles would turn into a checkerboard of base and a derived shade.
    const bool alternate = ((tx + ty) & 1) && d.hasDetail;
    return shade(alternate ? detail : d.base, tone + glaze + grain(u, v, d.scale, d.scale) * 0.4f);
  }

  Rgb brick(float u, float v) const {
    // Twice as many rows as columns makes bricks twice as wide as high. It also keeps the row
    // count even, so the half-brick offset of odd rows still alternates across the top and bottom
    // border.
    const int rows = d.count * 2;
    const float y = v * float(rows);
    const int row = wrap(int(std::floor(y)), rows);
    const float x = u * float(d.count) + ((row & 1) ? 0.5f : 0.0f);
    // Wrapping the column gives a brick cut by the right border the same number as its other half
    // on the left, and so the same tone.
    const int col = wrap(int(std::floor(x)), d.count);
    const float fx = fract(x), fy = fract(y);
    const float mortar = std::min(std::min(fy, 1 - fy), std::min(fx, 1 - fx) * 0.5f);
    if (mortar < d.gap * 0.5f) return shade(accent, grain(u, v, d.scale * 2, d.scale * 2, 9));
    const float tone = hash01(col, row, d.seed);
    Rgb c = mix(d.base, detail, tone * 0.45f);
    return shade(c, grain(u, v, d.scale * 2, d.scale * 2) + (hash01(col, row, d.seed + 3) - 0.5f) * 0.1f);
  }

  Rgb stripes(float u, float v) const {
    const float x = u * float(d.count);
    const float f = fract(x);
    Rgb c = f < 0.5f ? d.base : accent;
    // A thin line between the bands, and a small repeating sprig in the wide band.
    if (std::fabs(f - 0.5f) < d.gap * 0.5f || f < d.gap * 0.5f || f > 1 - d.gap * 0.5f) c = detail;
    // sx runs from 0 to 1 across the base-coloured half of a stripe, and sy covers the same
    // distance vertically, so the test below draws round dots. Their radius is the root of 0.02,
    // about 0.14 of the band.
    const float sy = fract(v * float(d.count) * 2), sx = fract(x * 2);
    if (f < 0.5f && (sx - 0.5f) * (sx - 0.5f) + (sy - 0.5f) * (sy - 0.5f) < 0.02f) c = mix(c, accent, 0.7f);
    return shade(c, grain(u, v, d.scale, d.scale));
  }

  Rgb damask(float u, float v) const {
    const float x = u * float(d.count), y = v * float(d.count);
    const float fx = fract(x) - 0.5f, fy = fract(y) - 0.5f;
    Rgb c = d.base;
    // A diamond lattice of thin lines with a rounded motif in each diamond.
    const float diamond = std::fabs(fx) + std::fabs(fy);
    if (std::fabs(diamond - 0.5f) < d.gap * 0.6f) c = detail;
    // The radius grows from 0.1 along the axes to 0.22 on the diagonals, which makes four petals.
    // At the diagonal tip |fx| + |fy| is about 0.31, still inside the lattice line at 0.5.
    const float petal = std::fabs(std::sin(std::atan2(fy, fx) * 2)) * 0.12f + 0.1f;
    if (std::sqrt(fx * fx + fy * fy) < petal) c = accent;
    if (fx * fx + fy * fy < 0.002f) c = detail;
    return shade(c, grain(u, v, d.scale, d.scale) * 0.6f);
  }

  Rgb panels(float u, float v) const {
    const float x = u * float(d.count);
    const float fx = fract(x), fy = fract(v);
    const float border = 0.12f;
    Rgb c = mix(d.base, accent, clamp01(fbm(u, v, 2, d.scale * 2, d.seed) * 0.6f));
    c = shade(c, grain(u, v, d.scale / 2 + 1, d.scale * 3, 4));
    // The raised field of each panel: lit along its top and left, shadowed along its bottom and right.
    const float inX = std::min(fx, 1 - fx), inY = std::min(fy, 1 - fy);
    if (inX < d.gap * 0.5f || inY < d.gap * 0.5f) return detail;
    if (inX < border || inY < border) {
      // The nearer edge decides, which mitres the corners along their diagonals. At fx = 0.05, fy
      // = 0.5 the left edge is nearest and the bevel is lit; at fx = 0.95 the first test fails and
      // it is shadowed.
      const bool lit = (fx < border && inX < inY) || (fy < border && inY <= inX);
      return shade(c, lit ? 0.18f : -0.22f);
    }
    return c;
  }

  Rgb plaster(float u, float v) const {
    const float blotch = fbm(u, v, d.scale, d.scale, d.seed);
    // Stretches the middle of the noise range: values up to 0.35 give pure base, 0.75 and above
    // give the full effect, which is still only half accent.
    Rgb c = mix(d.base, accent, smooth(clamp01((blotch - 0.35f) * 2.5f)) * 0.5f);
    const float speck = pixelHash(u, v, d.seed + 17);
    if (speck > 0.995f) c = detail;
    return shade(c, grain(u, v, d.scale * 4, d.scale * 4, 3) * 0.5f);
  }

  Rgb carpet(float u, float v) const {
    const float x = u * float(d.count), y = v * float(d.count);
    const float fx = fract(x) - 0.5f, fy = fract(y) - 0.5f;
    const float ring = std::fabs(fx) + std::fabs(fy);
    Rgb c = d.base;
    // ring is 0 at the cell centre and 1 at its corners, so three sets of nested diamonds fit.
    // Each set is 30 percent accent, 10 percent detail and the rest base.
    const float band = fract(ring * 3);
    if (band < 0.3f) c = accent;
    else if (band < 0.4f) c = detail;
    // The pile: fine per-fibre noise.
    const float pile = pixelHash(u, v, d.seed) - 0.5f;
    return shade(c, pile * d.noise * 0.8f + grain(u, v, d.scale, d.scale) * 0.5f);
  }

  Rgb grass(float u, float v) const {
    // Eight times as many cells across as down stretches the noise vertically, which reads as
    // blades.
    const float blades = fbm(u, v, d.scale * 8, d.scale, d.seed);
    // The integer division gives 0 for a scale of 1; adding 1 keeps the lattice from having no
    // cells, which wrap would divide by.
    const float patches = fbm(u, v, d.scale / 2 + 1, d.scale / 2 + 1, d.seed + 5);
    Rgb c = mix(d.base, accent, clamp01(patches * 1.2f - 0.1f));
    c = shade(c, (blades - 0.5f) * 2 * d.noise);
    if (pixelHash(u, v, d.seed + 9) > 0.992f) c = detail;
    return c;
  }

  // Cells around points scattered one per lattice cell: stones of gravel.
  Rgb gravel(float u, float v) const {
    const int n = d.count * 2;
    const float x = u * float(n), y = v * float(n);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    float best = 1e9f, second = 1e9f;
    int bx = 0, by = 0;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        const int gx = cx + i, gy = cy + j;
        // The position uses the unwrapped cell and the hash the wrapped one. Distances stay right
        // for neighbours beyond the border, while the point found there is the one on the opposite
        // side.
        const float px = float(gx) + hash01(wrap(gx, n), wrap(gy, n), d.seed);
        const float py = float(gy) + hash01(wrap(gx, n), wrap(gy, n), d.seed + 1);
        const float dd = (px - x) * (px - x) + (py - y) * (py - y);
        if (dd < best) {
          second = best;
          best = dd;
          bx = wrap(gx, n);
          by = wrap(gy, n);
        } else if (dd < second) {
          second = dd;
        }
      }
    }
    // Close to the line between two stones the nearest and second-nearest points are about equally
    // far away, so a small difference marks the space between them. Squared distances suffice for
    // the search, but this width needs the roots.
    if (std::sqrt(second) - std::sqrt(best) < d.gap) return detail;
    Rgb c = mix(d.base, accent, hash01(bx, by, d.seed + 2));
    return shade(c, grain(u, v, d.scale * 2, d.scale * 2) - std::sqrt(best) * 0.25f);
  }

  Rgb weave(float u, float v) const {
    const float x = u * float(d.count), y = v * float(d.count);
    const int tx = wrap(int(std::floor(x)), d.count), ty = wrap(int(std::floor(y)), d.count);
    const bool warpOnTop = ((tx + ty) & 1) == 0;
    // Swaps the axes so that one set of formulas serves both thread directions: `along` follows
    // the visible thread and `across` spans its width.
    const float along = warpOnTop ? fract(y) : fract(x);
    const float across = warpOnTop ? fract(x) : fract(y);
    Rgb c = warpOnTop ? d.base : accent;
    // Each thread is rounded: darker at its sides and where it dives under its neighbour.
    const float roundness = std::sin(across * kPi);
    const float dive = std::sin(along * kPi);
    // The brightness change runs from -0.3 at the ends and sides of a visible thread to +0.1 at
    // its middle, before the grain is added.
    c = shade(c, (roundness * 0.5f + dive * 0.3f) * 0.5f - 0.3f + grain(u, v, d.scale, d.scale) * 0.3f);
    if (across < d.gap * 0.5f || across > 1 - d.gap * 0.5f) c = detail;
    return c;
  }

  Rgb brushed(float u, float v) const {
    // One cell across and many down gives long horizontal streaks, the reverse of the lattice in
    // grass.
    const float streaks = fbm(u, v, 1, d.scale * 8, d.seed);
    Rgb c = mix(d.base, accent, clamp01(streaks * 1.4f - 0.2f) * 0.6f);
    c = shade(c, (streaks - 0.5f) * d.noise + grain(u, v, d.scale, d.scale * 8, 21) * 0.5f);
    // Rivets or bolts along the top when asked for by a count above one.
    if (d.count > 1) {
      const float fx = fract(u * float(d.count)) - 0.5f, fy = fract(v) - 0.08f;
      if (fx * fx + fy * fy < 0.0008f) c = detail;
      // Places a second row of the same marks near the bottom, mirroring the one at 0.08.
      const float gy = fract(v) - 0.92f;
      if (fx * fx + gy * gy < 0.0008f) c = detail;
    }
    return c;
  }
};

using PatternFn = Rgb (Painter::*)(float, float) const;

// The one list of pattern names: parse checks against it, patterns lists it and paint calls
// through it, so a new Painter method needs an entry here to be usable. The map's ordering also
// makes the listed names alphabetical.
const std::map<std::string, PatternFn>& table() {
  static const std::map<std::string, PatternFn> t = {
      {"planks", &Painter::planks},   {"tiles", &Painter::tiles},     {"brick", &Painter::brick},
      {"stripes", &Painter::stripes}, {"damask", &Painter::damask},   {"panels", &Painter::panels},
      {"plaster", &Painter::plaster}, {"carpet", &Painter::carpet},   {"grass", &Painter::grass},
      {"gravel", &Painter::gravel},   {"weave", &Painter::weave},     {"brushed", &Painter::brushed},
  };
  return t;
}

}  // namespace

const std::vector<std::string>& patterns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, fn] : table()) n.push_back(k);
    return n;
  }();
  return names;
}

// Starts from a fresh Description and appends to `errors`, which may already hold messages from
// earlier calls. The result is true only if this call added none; after a failure `out` may be
// partly filled.
bool parse(std::istream& in, const std::string& file, Description& out, std::vector<std::string>& errors) {
  out = Description{};
  std::string line;
  int number = 0;
  const size_t before = errors.size();
  auto fail = [&](const std::string& why) { errors.push_back(file + ":" + std::to_string(number) + ": " + why); };
  bool hasPattern = false;
  while (std::getline(in, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto number_at = [&](size_t i, double lo, double hi, double& v) {
      if (i >= args.size()) {
        fail("\"" + key + "\" needs " + std::to_string(i + 1) + " value(s)");
        return false;
      }
      char* end = nullptr;
      v = std::strtod(args[i].c_str(), &end);
      // The three tests catch a word with no number in it, trailing characters as in "12px", and
      // the "nan" and "inf" spellings that strtod accepts.
      if (end == args[i].c_str() || *end != '\0' || !std::isfinite(v)) {
        fail("\"" + args[i] + "\" is not a number");
        return false;
      }
      if (v < lo || v > hi) {
        std::ostringstream m;
        m << "\"" << key << "\" is " << args[i] << ", outside " << lo << ".." << hi;
        fail(m.str());
        return false;
      }
      return true;
    };
    auto exactly = [&](size_t n) {
      if (args.size() != n) {
        fail("\"" + key + "\" takes " + std::to_string(n) + " value(s), not " + std::to_string(args.size()));
        return false;
      }
      return true;
    };
    auto colour = [&](Rgb& c, bool& has) {
      if (!exactly(3)) return;
      double r, g, b;
      // The && chain stops at the first bad component, so a colour line reports one problem at
      // most, and the colour and its flag change only when all three values are good.
      if (number_at(0, 0, 1, r) && number_at(1, 0, 1, g) && number_at(2, 0, 1, b)) {
        c = {float(r), float(g), float(b)};
        has = true;
      }
    };
    double v = 0;
    if (key == "pattern") {
      if (!exactly(1)) continue;
      if (!table().count(args[0])) {
        std::string known;
        for (const auto& p : patterns()) known += (known.empty() ? "" : ", ") + p;
        fail("unknown pattern \"" + args[0] + "\" (one of " + known + ")");
        continue;
      }
      out.pattern = args[0];
      hasPattern = true;
    } else if (key == "size") {
      if (exactly(1) && number_at(0, 32, 1024, v)) {
        const int s = int(v);
        // A power of two has a single bit set, so clearing its lowest bit leaves 0: 64 & 63 is 0,
        // while 96 & 95 is 64 and is refused. The conversion back to double catches fractions.
        if (double(s) != v || (s & (s - 1)) != 0) fail("\"size\" must be a power of two, not " + args[0]);
        else out.size = s;
      }
    } else if (key == "seed") {
      if (exactly(1) && number_at(0, 0, 4294967295.0, v)) out.seed = uint32_t(v);
    } else if (key == "base") {
      colour(out.base, out.hasBase);
    } else if (key == "accent") {
      colour(out.accent, out.hasAccent);
    } else if (key == "detail") {
      colour(out.detail, out.hasDetail);
    } else if (key == "count") {
      if (exactly(1) && number_at(0, 1, 64, v)) {
        if (double(int(v)) != v) fail("\"count\" must be a whole number, not " + args[0]);
        else out.count = int(v);
      }
    } else if (key == "gap") {
      if (exactly(1) && number_at(0, 0, 0.3, v)) out.gap = float(v);
    } else if (key == "noise") {
      if (exactly(1) && number_at(0, 0, 1, v)) out.noise = float(v);
    } else if (key == "scale") {
      if (exactly(1) && number_at(0, 1, 128, v)) {
        if (double(int(v)) != v) fail("\"scale\" must be a whole number, not " + args[0]);
        else out.scale = int(v);
      }
    } else {
      fail("unknown key \"" + key + "\"");
    }
  }
  if (!hasPattern) {
    number = std::max(number, 1);
    fail("no \"pattern\" line: say what is painted");
  }
  if (!out.hasBase) {
    number = std::max(number, 1);
    fail("no \"base\" colour");
  }
  return errors.size() == before;
}

// Returns size * size pixels of four bytes, row by row, so 262,144 bytes for a size of 256. The
// pattern must be a name from the table, otherwise at() throws std::out_of_range. The shifts move
// the sampled window by whole pixels.
std::vector<uint8_t> paint(const Description& d, int shiftX, int shiftY) {
  Painter p{d, d.hasAccent ? d.accent : scaled(d.base, 0.7f), {}};
  // Needs the accent to be settled first, because the fallback detail derives from it. With only a
  // base of 0.5, the accent becomes 0.35 and the detail 0.21.
  p.detail = d.hasDetail ? d.detail : scaled(p.accent, 0.6f);
  const PatternFn fn = table().at(d.pattern);
  std::vector<uint8_t> px(size_t(d.size) * size_t(d.size) * 4);
  for (int y = 0; y < d.size; ++y) {
    for (int x = 0; x < d.size; ++x) {
      // The half pixel samples at pixel centres, which keeps samples off the exact cell borders at
      // 0 and gives pixelHash a clear pixel to round down to.
      const float u = (float(x + shiftX) + 0.5f) / float(d.size), v = (float(y + shiftY) + 0.5f) / float(d.size);
      const Rgb c = (p.*fn)(u, v);
      uint8_t* o = &px[(size_t(y) * size_t(d.size) + size_t(x)) * 4];
      // Clamping must come before the conversion, since shaded colours can lie outside 0..1 and
      // would not fit in a byte. Rounding takes 0.5 to 128.
      o[0] = uint8_t(std::lround(clamp01(c.r) * 255));
      o[1] = uint8_t(std::lround(clamp01(c.g) * 255));
      o[2] = uint8_t(std::lround(clamp01(c.b) * 255));
      o[3] = 255;
    }
  }
  return px;
}

}  // namespace tex
