#pragma once
// The web pages the menu and the HUD open: the store page prefix, the two privacy-policy pages and
// the maker's social pages. They are settings of the build, read from content/settings.json
// ("pages"), and opened through the engine's platform layer, which opens http and https addresses
// only.

#include <string>

class PageLinks {
 public:
  PageLinks() = delete;

  // The address under `key` of "pages" (empty, with an error naming the file and key, when absent).
  static std::string get(const std::string& key);
  // Opens the page under `key`; false when it is missing or refused.
  static bool open(const std::string& key);

  // Reads another settings file (tests, --content); the next get reads it afresh.
  static void setSettingsFile(std::string path);
};
