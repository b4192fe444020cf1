#pragma once
// Pictures that arrive as bytes (downloads): PNG and JPEG only, at most 4096 pixels a side, decoded
// into RGBA pixels. Anything else (another format, a truncated or damaged body, a picture too large)
// is refused with the reason, and nothing is decoded from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct DecodedImage {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
  std::string error;
};

inline constexpr int kMaxImageSide = 4096;

DecodedImage decodeImage(std::string_view bytes);

// In-memory textures by name, beside the ones the renderer loads from content: a decoded picture is
// registered once under a name of its own and drawn like any other sprite. "placeholder" is always
// there: the picture drawn in place of one that could not be had.
class PixelTextures {
 public:
  static PixelTextures& instance();
  static constexpr const char* kPlaceholder = "placeholder";
  // Registers (or replaces) a texture; returns its name.
  std::string add(std::string name, DecodedImage image);
  const DecodedImage* find(std::string_view name) const;
  // Bumped by every add, so a renderer can tell when to upload again.
  uint64_t version() const { return version_; }
  void remove(std::string_view name);

 private:
  PixelTextures();
  std::vector<std::pair<std::string, DecodedImage>> textures_;
  uint64_t version_ = 1;
};

}  // namespace eng
