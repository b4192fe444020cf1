// Sprite atlas descriptions (content/textures/*.atlas.json), read from a file as the game reads them.
#include <string>
#include <vector>

#include "engine/render/sprite_library.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const std::string path = fuzz::scratch(data, size, ".atlas.json");
  eng::SpriteLibrary& lib = eng::SpriteLibrary::instance();
  lib.clear();
  std::vector<std::string> errors;
  const int added = lib.loadAtlas(path, errors);
  if (added > 0 && !errors.empty()) __builtin_trap();  // nothing of a broken file is added
  return 0;
}
