/*
 * Walks a level template as JSON and repairs its tool ids before it is used. The entry function
 * parses the text and hands each root object to a checker, which goes down through components and
 * children, carrying a JSON pointer and a readable object path for the log. One flag gathers
 * whether anything was altered, and it decides whether the edited document or the caller's own
 * text comes back.
 */
#include "interaction/tool_id_check.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "interaction/tools_ids.h"

namespace interaction {

namespace {
using json = nlohmann::json;

const std::vector<std::string>& names() { return eng::EnumTraits<ToolsIds>::names(); }

std::string allNames() {
  std::string s;
  for (const auto& n : names()) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// The tool's name, or empty when `v` names no tool.
std::string toolName(const json& v) {
  // Names must match exactly, case included: "Ladder" is found, "ladder" is not.
  if (v.is_string()) {
    for (const auto& n : names())
      if (n == v.get<std::string>()) return n;
  } else if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    // The number is used as an index, so the name table must keep the order of the enum values: 18
    // gives "BrokenFinger", while -1 and 20 give an empty name.
    if (i >= 0 && i < kToolCount) return names()[static_cast<size_t>(i)];
  }
  return {};
}

// Holds `file` by reference, so the string must outlive the checker.
struct Checker {
  const std::string& file;
  bool changed = false;

  void report(const std::string& pointer, const std::string& object, const std::string& what, const json& v,
              const std::string& consequence) {
    eng::log::error(file + ": " + pointer + ": object \"" + object + "\": " + what + " " + v.dump() +
                    " is not a tool of this game (" + allNames() + "); " + consequence);
  }

  void object(json& o, const std::string& pointer, const std::string& parentPath) {
    if (!o.is_object()) return;
    const std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (o.contains("components") && o["components"].is_array()) {
      json& comps = o["components"];
      for (size_t i = 0; i < comps.size(); ++i) component(comps[i], pointer + "/components/" + std::to_string(i), path);
    }
    if (o.contains("children") && o["children"].is_array()) {
      json& ch = o["children"];
      for (size_t i = 0; i < ch.size(); ++i) object(ch[i], pointer + "/children/" + std::to_string(i), path);
    }
  }

  void component(json& c, const std::string& pointer, const std::string& path) {
    if (!c.is_object()) return;
    const std::string type = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "?";
    for (const char* key : {"toolId", "DependancyTool"}) {
      if (!c.contains(key)) continue;
      json& v = c[key];
      const std::string n = toolName(v);
      if (!n.empty()) {
        // A valid number is rewritten as its name, 1 becoming "Ladder", which also counts as a
        // change.
        if (!v.is_string()) v = n, changed = true;
        continue;
      }
      // Report before erasing: `v` refers into `c` and dangles once the key is gone.
      report(pointer + "/" + key, path, type + "." + key, v, "this " + type + " is switched off");
      c.erase(key);
      c["enabled"] = false;
      changed = true;
    }
    if (c.contains("toolsForLevel") && c["toolsForLevel"].is_array()) {
      json kept = json::array();
      const json& list = c["toolsForLevel"];
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string n = toolName(list[i]);
        if (n.empty()) {
          report(pointer + "/toolsForLevel/" + std::to_string(i), path, type + ".toolsForLevel entry", list[i],
                 "the entry is left out");
          changed = true;
        } else {
          kept.push_back(n);
          changed = changed || !list[i].is_string();
        }
      }
      c["toolsForLevel"] = kept;
    }
  }
};
}  // namespace

std::string checkToolIds(std::string_view text, const std::string& file) {
  json doc = json::parse(text, nullptr, false);
  // The parse is told not to throw, so bad JSON arrives as a discarded value. `contains` must come
  // before `doc["objects"]`, which would insert a missing key.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return std::string(text);
  Checker ch{file};
  json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) ch.object(objects[i], "/objects/" + std::to_string(i), "");
  return ch.changed ? doc.dump() : std::string(text);
}

}  // namespace interaction
