/*
 * Reads the tag list, the layer table and the layer collision matrix from JSON and answers lookups
 * on them by name or number. loadFile hands the whole text to loadText, which goes through the
 * sections one by one, so a bad entry is reported while the sound ones still take effect. Layers
 * are read before collisions because the ignored pairs are looked up in the freshly filled table.
 * projectSettings() keeps one process-wide copy, filled on first use.
 */
#include "engine/data/project_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace eng {

using json = nlohmann::json;

bool ProjectSettings::loadFile(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    errors.push_back(path + ": cannot open the project settings file");
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return loadText(ss.str(), path, errors);
}

bool ProjectSettings::loadText(std::string_view text, const std::string& label, std::vector<std::string>& errors) {
  // Success means that this call added no lines; errors already in the list from earlier calls do
  // not count.
  const size_t before = errors.size();
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    errors.push_back(label + ": not a JSON object");
    return false;
  }
  for (auto& [k, v] : doc.items()) {
    if (k != "tags" && k != "layers" && k != "collisions") errors.push_back(label + ": /" + k + ": unknown key");
  }
  if (doc.contains("tags")) {
    const json& t = doc["tags"];
    if (!t.is_array()) errors.push_back(label + ": /tags: expected an array of strings");
    else
      for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].is_string() || t[i].get_ref<const std::string&>().empty()) {
          errors.push_back(label + ": /tags/" + std::to_string(i) + ": expected a non-empty string");
        } else if (hasTag(t[i].get_ref<const std::string&>())) {
          // "Untagged" is in tags_ from the start, so a file that lists it as well is accepted
          // silently and adds nothing.
          if (t[i] != "Untagged")
            errors.push_back(label + ": /tags/" + std::to_string(i) + ": tag \"" + t[i].get<std::string>() +
                             "\" is declared twice");
        } else {
          tags_.push_back(t[i].get<std::string>());
        }
      }
  }
  if (doc.contains("layers")) {
    const json& l = doc["layers"];
    if (!l.is_array() || l.size() > kMaxLayers) {
      errors.push_back(label + ": /layers: expected an array of at most 32 strings");
    } else {
      // This drops the built-in "Default" too, so a file with a layer list has to name it itself.
      // An entry refused below leaves its number unused and the later layers keep theirs.
      layers_.fill("");
      for (size_t i = 0; i < l.size(); ++i) {
        std::string at = label + ": /layers/" + std::to_string(i);
        if (!l[i].is_string()) {
          errors.push_back(at + ": expected a string");
        } else if (!l[i].get_ref<const std::string&>().empty() && layerIndex(l[i].get<std::string>()) >= 0) {
          errors.push_back(at + ": layer \"" + l[i].get<std::string>() + "\" is declared twice");
        } else {
          layers_[i] = l[i].get<std::string>();
        }
      }
    }
  }
  if (doc.contains("collisions")) {
    const json& c = doc["collisions"];
    if (!c.is_object() || (c.size() != 0 && !c.contains("ignore")) || c.size() > 1) {
      errors.push_back(label + ": /collisions: expected {\"ignore\": [[layer, layer], ...]}");
    } else if (c.contains("ignore")) {
      const json& ig = c["ignore"];
      if (!ig.is_array()) errors.push_back(label + ": /collisions/ignore: expected an array of layer pairs");
      else
        for (size_t i = 0; i < ig.size(); ++i) {
          std::string at = label + ": /collisions/ignore/" + std::to_string(i);
          if (!ig[i].is_array() || ig[i].size() != 2 || !ig[i][0].is_string() || !ig[i][1].is_string()) {
            errors.push_back(at + ": expected a pair of layer names");
            continue;
          }
          int a = layerIndex(ig[i][0].get<std::string>()), b = layerIndex(ig[i][1].get<std::string>());
          // Both names are tested before the pair is skipped, so two undeclared names give two
          // errors.
          for (int k = 0; k < 2; ++k)
            if ((k ? b : a) < 0)
              errors.push_back(at + "/" + std::to_string(k) + ": layer \"" + ig[i][k].get<std::string>() +
                               "\" is not declared in /layers");
          if (a < 0 || b < 0) continue;
          // The matrix stays symmetric: ignoring layers 3 and 8 clears bit 8 of collide_[3] and
          // bit 3 of collide_[8].
          collide_[a] &= ~(1u << b);
          collide_[b] &= ~(1u << a);
        }
    }
  }
  return errors.size() == before;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
  for (const auto& t : tags_)
    if (t == tag) return true;
  return false;
}

int ProjectSettings::layerIndex(std::string_view name) const {
  // Unused numbers hold "", so without this test an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i)
    if (layers_[i] == name) return i;
  return -1;
}

const std::string& ProjectSettings::layerName(int index) const {
  // A static string, because the function returns a reference even for an index out of range.
  static const std::string none;
  return index >= 0 && index < kMaxLayers ? layers_[index] : none;
}

bool ProjectSettings::layersCollide(int a, int b) const {
  // The range test also keeps the shift below 32 bits.
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (collide_[a] >> b) & 1u;
}

uint32_t ProjectSettings::layerMask(const std::vector<std::string>& names) const {
  uint32_t m = 0;
  for (const auto& n : names)
    if (int i = layerIndex(n); i >= 0) m |= 1u << i;
  return m;
}

uint32_t ProjectSettings::collisionMask(int layer) const {
  return layer >= 0 && layer < kMaxLayers ? collide_[layer] : 0;
}

const ProjectSettings& projectSettings() {
  static const ProjectSettings s = [] {
    ProjectSettings p;
    std::vector<std::string> errors;
    // The result is ignored on purpose of the defaults: when the file cannot be read, "Untagged",
    // "Default" and an all-colliding matrix remain.
    p.loadFile(contentRoot() + "/project.json", errors);
    for (const auto& e : errors) log::error(e);
    return p;
  }();
  return s;
}

}  // namespace eng
