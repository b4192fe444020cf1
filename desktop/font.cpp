/*
 * Loads a TrueType font into a single-channel atlas at one baked size and lays text out as
 * textured quads at whatever size is asked. load checks the file, takes the line metrics and packs
 * the glyphs; measure and layout then decode UTF-8 and scale the baked glyph metrics by the wanted
 * size over the baked size. Both do nothing useful until a font is loaded.
 */
#include "desktop/font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace eng::desktop {

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow: 0xC3 shifted right by 5 is 6, so
    // one more. A stray continuation byte matches no case and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {  // bad lead byte or cut short
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9 that leaves 3, and 3 shifted left by
    // 6 plus 0x29 gives 0xE9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
      // possible start of its own.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool Font::load(const std::string& path, float bakePixels, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open font file '" + path + "'";
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // stb_truetype trusts its input, so check the table directory fits the file before handing it over.
  auto u32 = [&](size_t o) {
    return static_cast<uint32_t>(data[o]) << 24 | static_cast<uint32_t>(data[o + 1]) << 16 |
           static_cast<uint32_t>(data[o + 2]) << 8 | data[o + 3];
  };
  // A font collection is refused here too, since its first font does not start at offset 0.
  bool sane = data.size() >= 12 && stbtt_GetFontOffsetForIndex(data.data(), 0) == 0;
  if (sane) {
    size_t tables = static_cast<size_t>(data[4]) << 8 | data[5];
    sane = tables > 0 && 12 + tables * 16 <= data.size();
    for (size_t t = 0; sane && t < tables; ++t) {
      // Each 16-byte record holds the table's offset at byte 8 and its length at byte 12. The sum
      // is taken in 64 bits so that two large values cannot wrap and pass.
      uint64_t off = u32(12 + t * 16 + 8), len = u32(12 + t * 16 + 12);
      sane = off + len <= data.size();
    }
  }
  stbtt_fontinfo info;
  if (!sane || !stbtt_InitFont(&info, data.data(), 0)) {
    error = "'" + path + "' is not a TrueType font";
    return false;
  }
  bake_ = bakePixels;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // Metrics are stored for a size of one pixel and multiplied by the size later. The descent is
  // negative, so with 800, -200 and no gap the scale is 0.001, the ascent 0.8 and the line step
  // 1.0.
  float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  ascent_ = static_cast<float>(asc) * scale;
  lineGap_ = static_cast<float>(asc - desc + gap) * scale;

  const int first = 32, count = 224;
  std::vector<stbtt_packedchar> packed(count);
  // The atlas doubles its side until the whole range fits, starting from a cleared bitmap each
  // time.
  for (int side = 512; side <= 4096; side *= 2) {
    atlasW_ = atlasH_ = side;
    atlas_.assign(static_cast<size_t>(side * side), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas_.data(), side, side, 0, 1, nullptr)) break;
    // Glyphs are drawn at twice the resolution each way, so their atlas boxes are larger than
    // their screen offsets; layout uses the former for uv and the latter for placement.
    stbtt_PackSetOversampling(&pc, 2, 2);
    int ok = stbtt_PackFontRange(&pc, data.data(), 0, bakePixels, first, count, packed.data());
    stbtt_PackEnd(&pc);
    if (ok) {
      glyphs_.resize(count);
      for (int i = 0; i < count; ++i) {
        const auto& p = packed[static_cast<size_t>(i)];
        glyphs_[static_cast<size_t>(i)] = {static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1),
                                           static_cast<float>(p.y1), p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance};
      }
      return true;
    }
  }
  atlas_.clear();
  error = "font '" + path + "' does not fit an atlas at " + std::to_string(bakePixels) + " px";
  return false;
}

// Characters outside 32 to 255, the replacement character included, show as a question mark. The
// glyph table must be filled, so callers check loaded() first.
const Font::Glyph* Font::glyph(uint32_t cp) const {
  if (cp >= 32 && cp < 256) return &glyphs_[cp - 32];
  return &glyphs_['?' - 32];
}

float Font::measure(std::string_view line, float size) const {
  if (!loaded()) return 0;
  float s = size / bake_, w = 0;
  for (uint32_t cp : decodeUtf8(line)) w += glyph(cp)->advance * s;
  return w;
}

void Font::layout(std::string_view text, float size, const Rect& box, UiTextAlign align, UiTextVAlign valign, bool wrap,
                  std::vector<GlyphQuad>& out) const {
  if (!loaded() || size <= 0) return;
  const float s = size / bake_;
  const std::vector<uint32_t> cps = decodeUtf8(text);

  // Break into lines: at '\n', and with wrap at the last space before the box's right edge.
  std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) in cps
  // SIZE_MAX means that the current line has no space to break at yet.
  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t cp = cps[i];
    if (cp == '\n') {
      lines.push_back({lineStart, i});
      lineStart = i + 1;
      lastSpace = SIZE_MAX;
      width = 0;
      continue;
    }
    float adv = glyph(cp)->advance * s;
    if (cp == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    // Requiring i to be past lineStart leaves at least one character on a line even when the box
    // is narrower than a glyph.
    if (wrap && box.width > 0 && width + adv > box.width && i > lineStart) {
      if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
        lines.push_back({lineStart, lastSpace});
        lineStart = lastSpace + 1;
        // What remains is the width of the text carried over. With advances of 10 and a box of 40,
        // "ab cd" overflows at d with width 40; taking off 20 and the space's 10 leaves 10 for the
        // c.
        width -= widthAtSpace + glyph(' ')->advance * s;
      } else {
        lines.push_back({lineStart, i});
        lineStart = i;
        width = 0;
      }
      lastSpace = SIZE_MAX;
    }
    width += adv;
  }
  // Empty text still yields one empty line, which counts in the height.
  lines.push_back({lineStart, cps.size()});

  const float lh = lineHeight(size);
  const float total = lh * static_cast<float>(lines.size());
  // Text taller than the box gives a negative top for Middle and Bottom, so it spills over the
  // upper edge.
  float top = valign == UiTextVAlign::Top      ? 0.0f
              : valign == UiTextVAlign::Middle ? (box.height - total) * 0.5f
                                               : box.height - total;
  // y is the baseline, not the top of the line, because the glyph offsets are measured from it.
  float y = box.y + top + ascent_ * size;
  for (auto [b, e] : lines) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += glyph(cps[i])->advance * s;
    float x = box.x;
    if (align == UiTextAlign::Center) x += (box.width - w) * 0.5f;
    else if (align == UiTextAlign::Right) x += box.width - w;
    for (size_t i = b; i < e; ++i) {
      const Glyph* g = glyph(cps[i]);
      // A space needs no quad but still moves x on.
      if (cps[i] != ' ') {
        GlyphQuad q;
        q.screen = {x + g->xoff * s, y + g->yoff * s, (g->xoff2 - g->xoff) * s, (g->yoff2 - g->yoff) * s};
        q.uv = {g->x0 / static_cast<float>(atlasW_), g->y0 / static_cast<float>(atlasH_),
                (g->x1 - g->x0) / static_cast<float>(atlasW_), (g->y1 - g->y0) / static_cast<float>(atlasH_)};
        out.push_back(q);
      }
      x += g->advance * s;
    }
    y += lh;
  }
}

}  // namespace eng::desktop
