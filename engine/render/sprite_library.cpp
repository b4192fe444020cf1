/*
 * Keeps a process-wide table from sprite names to texture regions and fills it from atlas
 * descriptions. A folder load sorts its atlas files and passes them one by one to the atlas
 * reader, which checks the whole file before it registers anything. Lookups copy a region out of
 * the table, or make one up for an unknown name.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace eng {

SpriteLibrary& SpriteLibrary::instance() {
  static SpriteLibrary lib;
  return lib;
}

// Turns pixels into 0..1 coordinates: {128, 0, 64, 64} in a 512 x 256 texture becomes {0.25, 0,
// 0.125, 0.25}. A size of zero or less divides by 1 instead, and a name already present is
// replaced.
void SpriteLibrary::add(std::string name, std::string texture, Rect px, int w, int h) {
  float fw = w > 0 ? static_cast<float>(w) : 1.0f, fh = h > 0 ? static_cast<float>(h) : 1.0f;
  sprites_[std::move(name)] = {std::move(texture), {px.x / fw, px.y / fh, px.width / fw, px.height / fh}};
}

SpriteRegion SpriteLibrary::find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return it->second;
  return {std::string(name), {0, 0, 1, 1}};
}

int SpriteLibrary::loadAtlas(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream f(path);
  if (!f) {
    errors.push_back(path + ": cannot be opened");
    return 0;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    errors.push_back(path + ": not a JSON object");
    return 0;
  }
  // The list may already hold errors from other files, so only growth past this count condemns
  // this one.
  const size_t before = errors.size();
  std::string texture;
  if (j.contains("texture") && j["texture"].is_string()) texture = j["texture"].get<std::string>();
  else errors.push_back(path + ": 'texture' must name the atlas texture");
  int w = 0, h = 0;
  if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2 && j["size"][0].is_number_integer() &&
      j["size"][1].is_number_integer()) {
    w = j["size"][0].get<int>();
    h = j["size"][1].get<int>();
  }
  if (w <= 0 || h <= 0) errors.push_back(path + ": 'size' must be [width, height] in pixels");
  std::vector<std::pair<std::string, Rect>> found;
  if (!j.contains("sprites") || !j["sprites"].is_object()) {
    errors.push_back(path + ": 'sprites' must map names to [x, y, width, height]");
  } else {
    for (auto& [name, r] : j["sprites"].items()) {
      bool ok = r.is_array() && r.size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
      if (!ok) {
        errors.push_back(path + ": sprite '" + name + "' must be [x, y, width, height]");
        continue;
      }
      Rect px{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
      // Bounds need a valid size, so a bad 'size' is reported once and not again for each sprite.
      // Touching the edge is allowed: x 384 plus width 128 fits a width of 512.
      if (w > 0 && h > 0 &&
          (px.x < 0 || px.y < 0 || px.width <= 0 || px.height <= 0 || px.x + px.width > static_cast<float>(w) ||
           px.y + px.height > static_cast<float>(h))) {
        errors.push_back(path + ": sprite '" + name + "' lies outside the " + std::to_string(w) + " x " +
                         std::to_string(h) + " texture");
        continue;
      }
      found.push_back({name, px});
    }
  }
  if (errors.size() != before) return 0;
  for (auto& [name, px] : found) add(name, texture, px, w, h);
  return static_cast<int>(found.size());
}

int SpriteLibrary::loadDirectory(const std::string& dir, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return 0;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string p = e.path().string();
    if (p.size() > 11 && p.compare(p.size() - 11, 11, ".atlas.json") == 0) files.push_back(p);
  }
  // Directory order is unspecified. Sorting fixes which file wins when two define the same sprite:
  // the later path.
  std::sort(files.begin(), files.end());
  int n = 0;
  for (const auto& p : files) n += loadAtlas(p, errors);
  return n;
}

}  // namespace eng
