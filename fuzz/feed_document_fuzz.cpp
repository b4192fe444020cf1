// The cross-promotion's documents as the server sends them, and the pictures it names.
#include <cstdint>
#include <string_view>

#include "engine/render/image_decode.h"
#include "services/feed_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FeedDocument doc = parseFeedDocument(text);
  if (!doc.ok && !doc.values.empty()) __builtin_trap();  // a refused document keeps nothing
  if (doc.ok != doc.error.empty()) __builtin_trap();
  const eng::DecodedImage img = eng::decodeImage(text);
  if (img.ok && img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) __builtin_trap();
  if (img.ok && (img.width > eng::kMaxImageSide || img.height > eng::kMaxImageSide)) __builtin_trap();
  return 0;
}
