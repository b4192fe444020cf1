#pragma once
// Text for the user interface: a TrueType font baked into a single-channel atlas, and the layout of
// a string into glyph quads inside a box (alignment, word wrap, line breaks). CPU only; the GL
// renderer uploads the atlas and draws the quads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng::desktop {

struct GlyphQuad {
  Rect screen;  // pixels, origin top-left
  Rect uv;      // in the atlas, 0..1
};

class Font {
 public:
  // Bakes the printable Latin-1 range at `bakePixels`. Returns false (with `error` filled) when the
  // file cannot be read or is not a font.
  bool load(const std::string& path, float bakePixels, std::string& error);
  bool loaded() const { return !atlas_.empty(); }

  int atlasWidth() const { return atlasW_; }
  int atlasHeight() const { return atlasH_; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }

  // Lays out `text` at `size` pixels inside `box`. Lines break at '\n' and, with wrap, between words
  // that would overflow the box. Characters the font lacks show as '?'.
  void layout(std::string_view text, float size, const Rect& box, UiTextAlign align, UiTextVAlign valign, bool wrap,
              std::vector<GlyphQuad>& out) const;
  // Width in pixels of one line of text at `size`.
  float measure(std::string_view line, float size) const;
  float lineHeight(float size) const { return size * lineGap_; }

 private:
  struct Glyph {
    float x0, y0, x1, y1;      // atlas pixels
    float xoff, yoff, xoff2, yoff2;  // offsets from the pen at bake size
    float advance;
  };
  const Glyph* glyph(uint32_t codepoint) const;
  float bake_ = 32;
  float ascent_ = 0.8f;   // fraction of the size
  float lineGap_ = 1.2f;  // line height as a multiple of the size
  int atlasW_ = 0, atlasH_ = 0;
  std::vector<uint8_t> atlas_;
  std::vector<Glyph> glyphs_;  // codepoints 32..255
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view s);

}  // namespace eng::desktop
