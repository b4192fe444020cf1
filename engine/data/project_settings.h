#pragma once
// The project settings (content/project.json): the tags and layer names that scene data may use,
// and which layers collide with which.
//
//   {
//     "tags":   ["Player", "Enemy", ...],          // "Untagged" is always declared
//     "layers": ["Default", "IgnoreRaycast", ...],  // index in the list = layer number, at most 32;
//                                                  // "" leaves a number unused
//     "collisions": { "ignore": [["Player", "Trigger"], ...] }   // every other pair collides
//   }

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ProjectSettings {
 public:
  static constexpr int kMaxLayers = 32;

  // Reads a settings file; every problem is appended to `errors` as one line naming the file and
  // place. On errors the settings hold what could be read.
  bool loadFile(const std::string& path, std::vector<std::string>& errors);
  bool loadText(std::string_view text, const std::string& label, std::vector<std::string>& errors);

  bool hasTag(std::string_view tag) const;
  const std::vector<std::string>& tags() const { return tags_; }
  // -1 when the name is not declared.
  int layerIndex(std::string_view name) const;
  // Empty for an unused number.
  const std::string& layerName(int index) const;
  bool layersCollide(int a, int b) const;
  // Bit i set for each named layer (names that are not declared are skipped).
  uint32_t layerMask(const std::vector<std::string>& names) const;
  // Bit b of collisionMask(a) tells whether layers a and b collide.
  uint32_t collisionMask(int layer) const;

 private:
  std::vector<std::string> tags_{"Untagged"};
  std::array<std::string, kMaxLayers> layers_{"Default"};
  std::array<uint32_t, kMaxLayers> collide_ = [] {
    std::array<uint32_t, kMaxLayers> a{};
    a.fill(0xFFFFFFFFu);
    return a;
  }();
};

// The settings of project.json under the content root, read once; errors go to the log.
const ProjectSettings& projectSettings();

}  // namespace eng
