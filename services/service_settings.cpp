/*
 * Answers settings lookups from one JSON object kept for the whole process. The first lookup reads
 * and parses the file, and later ones use the kept copy, so edits on disk go unseen until
 * setSettingsFile asks for a fresh read. Each getter searches that object by key and turns an
 * absent or wrongly typed value into an empty result or the caller's default, logging the wrong
 * type but not the absence.
 */
#include "services/service_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace {
struct Loaded {
  std::string path;  // empty: settings.json of the content folder in use
  bool read = false;
  nlohmann::json services = nlohmann::json::object();
};
Loaded& loaded() {
  static Loaded l;
  return l;
}

// Returns a reference into the static Loaded, so callers copy values out; a reread replaces what
// it refers to.
const nlohmann::json& services() {
  Loaded& l = loaded();
  if (l.read) return l.services;
  // Marked before the attempt, so a missing or malformed file is logged once and then counts as an
  // empty object instead of being reopened at each lookup.
  l.read = true;
  if (l.path.empty()) l.path = eng::contentRoot() + "/settings.json";
  l.services = nlohmann::json::object();
  std::ifstream in(l.path);
  if (!in) {
    eng::log::error(l.path + ": cannot read the service settings");
    return l.services;
  }
  // The false turns exceptions off: malformed text comes back as a discarded value, tested below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error(l.path + ": not a JSON object");
    return l.services;
  }
  const auto it = doc.find("services");
  if (it == doc.end()) return l.services;  // no services configured: nothing is sent or fetched
  if (!it->is_object()) {
    eng::log::error(l.path + ": /services: expected an object of service addresses");
    return l.services;
  }
  l.services = *it;
  return l.services;
}
}  // namespace

std::string ServiceSettings::get(const std::string& key) {
  const nlohmann::json& s = services();
  const auto it = s.find(key);
  if (it == s.end()) return {};
  if (!it->is_string()) {
    eng::log::error(loaded().path + ": /services/" + key + ": expected text, found " + it->type_name());
    return {};
  }
  return it->get<std::string>();
}

int ServiceSettings::getInt(const std::string& key, int def) {
  const nlohmann::json& s = services();
  const auto it = s.find(key);
  if (it == s.end()) return def;
  // The JSON type decides, not the value: 443 is accepted, while 443.0 and "443" log an error and
  // give def.
  if (!it->is_number_integer()) {
    eng::log::error(loaded().path + ": /services/" + key + ": expected a whole number, found " + it->dump());
    return def;
  }
  return it->get<int>();
}

std::vector<std::string> ServiceSettings::getList(const std::string& key) {
  std::vector<std::string> out;
  const nlohmann::json& s = services();
  const auto it = s.find(key);
  if (it == s.end()) return out;
  if (!it->is_array()) {
    eng::log::error(loaded().path + ": /services/" + key + ": expected a list of texts, found " + it->dump());
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    // Bad entries are dropped without ending the list: ["a", 5, "b"] gives "a" and "b", with an
    // error naming index 1.
    const nlohmann::json& e = (*it)[i];
    if (e.is_string()) out.push_back(e.get<std::string>());
    else eng::log::error(loaded().path + ": /services/" + key + "/" + std::to_string(i) + ": expected text, found " + e.dump());
  }
  return out;
}

void ServiceSettings::setSettingsFile(std::string path) {
  loaded().path = std::move(path);
  loaded().read = false;
}
