/*
 * Turns encoded picture bytes into RGBA pixels with stb_image, and keeps named pictures in one
 * process-wide list. decodeImage puts its checks in order of cost: signature, byte count, the size
 * in the header, then the full decode. The first one that fails fills in the error and returns
 * with ok still false. A caller hands the result to PixelTextures, whose list and version counter
 * change together; its constructor goes through the same add to register the placeholder.
 */
#include "engine/render/image_decode.h"

#include <stb_image.h>

#include <cstring>

namespace eng {

namespace {
// The length test comes first, so memcmp never reads past the end of a short body.
bool isPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
         static_cast<uint8_t>(b[2]) == 0xFF;
}
}  // namespace

DecodedImage decodeImage(std::string_view bytes) {
  DecodedImage out;
  if (!isPng(bytes) && !isJpeg(bytes)) {
    out.error = bytes.empty() ? "an empty body" : "not a PNG or JPEG picture";
    return out;
  }
  // stb_image takes the length as an int, so this must come before the cast below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    out.error = "too large a body";
    return out;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size from the header first: a picture too large is refused before any pixel is decoded.
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    out.error = std::string("a damaged picture (") + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable") + ")";
    return out;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    out.error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                std::to_string(kMaxImageSide) + " a side)";
    return out;
  }
  // The final 4 asks for four channels whatever the file holds; channels still reports the file's
  // own count, so it must not be used to size the result.
  stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!px) {
    out.error = std::string("a damaged picture (") + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable") + ")";
    return out;
  }
  out.ok = true;
  out.width = w;
  out.height = h;
  // At the largest size this copies 4096 * 4096 * 4 = 67,108,864 bytes.
  out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return out;
}

PixelTextures& PixelTextures::instance() {
  static PixelTextures t;
  return t;
}

PixelTextures::PixelTextures() {
  // A grey and dark-grey checker of 8 x 8 squares: plainly a stand-in, never mistaken for artwork.
  DecodedImage p;
  p.ok = true;
  p.width = p.height = 64;
  p.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Integer division finds the square: x = 9, y = 0 gives 1 + 0, odd, so 150; x = 9, y = 9
      // gives 2, even, so 90.
      const uint8_t v = ((x / 8 + y / 8) % 2) ? 150 : 90;
      uint8_t* o = &p.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
      o[0] = o[1] = o[2] = v;
      o[3] = 255;
    }
  add(kPlaceholder, std::move(p));
}

std::string PixelTextures::add(std::string name, DecodedImage image) {
  ++version_;
  for (auto& [n, img] : textures_)
    if (n == name) {
      img = std::move(image);
      return n;
    }
  textures_.emplace_back(name, std::move(image));
  return name;
}

// The pointer leads into the vector, so adding a new name or removing an entry can invalidate it.
const DecodedImage* PixelTextures::find(std::string_view name) const {
  for (const auto& [n, img] : textures_)
    if (n == name) return &img;
  return nullptr;
}

void PixelTextures::remove(std::string_view name) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (it->first == name) {
      textures_.erase(it);
      ++version_;
      return;
    }
}

}  // namespace eng
