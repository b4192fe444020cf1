#pragma once
// Sprites by name: a region of a texture (a texture atlas holds many). A sprite nobody registered is
// its own texture, whole, so a plain picture needs no entry; an empty name is a solid colour.
// Atlases are described in JSON beside their textures (content/textures/*.atlas.json).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SpriteRegion {
  std::string texture;
  Rect uv{0, 0, 1, 1};  // 0..1, origin top-left
};

class SpriteLibrary {
 public:
  static SpriteLibrary& instance();
  // Registers `name` as the pixel rectangle (origin top-left) of a texture of the given size.
  void add(std::string name, std::string texture, Rect pixels, int textureWidth, int textureHeight);
  SpriteRegion find(std::string_view name) const;
  bool has(std::string_view name) const { return sprites_.count(std::string(name)) != 0; }
  // Reads an atlas description:
  //   {"texture": "hud", "size": [512, 256], "sprites": {"hint_button": [0, 0, 128, 128], ...}}
  // (pixel rectangles x, y, width, height from the top-left). Returns the number of sprites added;
  // problems go to `errors`, each naming the file and the sprite, and nothing of a broken file is
  // added.
  int loadAtlas(const std::string& path, std::vector<std::string>& errors);
  // Every *.atlas.json of a folder (none is fine).
  int loadDirectory(const std::string& dir, std::vector<std::string>& errors);
  void clear() { sprites_.clear(); }

 private:
  std::unordered_map<std::string, SpriteRegion> sprites_;
};

}  // namespace eng
