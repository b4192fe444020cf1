/*
 * Looks up web addresses by key in a JSON settings file, read on the first lookup into one state
 * that all calls share. get triggers that read, open goes through get, and setSettingsFile makes
 * the next lookup read again.
 */
#include "hud/page_links.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace {
struct Loaded {
  std::string path = std::string(GLOOM_CONTENT_DIR) + "/settings.json";
  bool read = false;
  std::map<std::string, std::string> pages;
};
Loaded& loaded() {
  static Loaded l;
  return l;
}

void readSettings() {
  Loaded& l = loaded();
  if (l.read) return;
  // Marked before the attempt, so a missing or malformed file is reported once and later lookups
  // find an empty map instead of parsing again.
  l.read = true;
  // A file read earlier may have left keys that the new one lacks.
  l.pages.clear();
  std::ifstream in(l.path);
  if (!in) {
    eng::log::error(l.path + ": cannot read the page settings");
    return;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error(l.path + ": not a JSON object");
    return;
  }
  const auto pages = doc.find("pages");
  if (pages == doc.end() || !pages->is_object()) {
    eng::log::error(l.path + ": /pages: expected an object of page addresses");
    return;
  }
  for (const auto& [key, value] : pages->items()) {
    if (value.is_string()) l.pages[key] = value.get<std::string>();
    else eng::log::error(l.path + ": /pages/" + key + ": expected an address as text");
  }
}
}  // namespace

std::string PageLinks::get(const std::string& key) {
  readSettings();
  const auto it = loaded().pages.find(key);
  if (it != loaded().pages.end()) return it->second;
  eng::log::error(loaded().path + ": /pages/" + key + ": no such page address");
  return {};
}

bool PageLinks::open(const std::string& key) {
  const std::string address = get(key);
  return !address.empty() && eng::platform::openUrl(address);
}

void PageLinks::setSettingsFile(std::string path) {
  loaded().path = std::move(path);
  loaded().read = false;
}
