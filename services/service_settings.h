#pragma once
// Where the online services talk to: settings of the build, read from the "services" object of
// content/settings.json. Every address is empty by default, and an empty address means the service
// makes no request at all, so a fresh install sends and fetches nothing.
//
//   "remoteConfig"  the remote settings document (JSON object), fetched with GET
//   "collector"     where analytics batches are sent with POST
//   "probeHost", "probePort"  the host the connectivity check opens a TCP connection to
//   "crossPromotionFeed"  the cross-promotion's main document (property list), fetched with GET
//   "installedPackages"   package ids of the maker's games installed here (not promoted)

#include <string>
#include <vector>

class ServiceSettings {
 public:
  ServiceSettings() = delete;

  // The text under `key` of "services"; empty when absent (a present key of another kind is an error
  // on the log naming the file and key).
  static std::string get(const std::string& key);
  static int getInt(const std::string& key, int def);
  // A list of texts (empty when absent; an entry of another kind is an error naming it, and skipped).
  static std::vector<std::string> getList(const std::string& key);

  // Reads another settings file (tests, --content); the next get reads it afresh.
  static void setSettingsFile(std::string path);
};
