#pragma once
// The remote settings: a few switches the maker can change without a new build, read from a JSON
// object document at the configured "remoteConfig" address.
//
// Three sets of values: the defaults the game registers, the active values (those in force for this
// run, read from the preference store at start), and the last fetched document. Activating stores
// the fetched values as the active ones in the preference store; they are seen from the next start,
// so a value never changes under a running game. A read gives the active value, else the default.
//
// A fetched document that is not a JSON object is refused whole (logged; nothing stored); a value
// whose kind differs from its default's (a text where a switch is expected), or that is not a plain
// value, is dropped with a log line naming the key, and the rest is kept.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"

class RemoteConfig {
 public:
  // The process's service; its active values are read from the preference store on first use.
  static RemoteConfig& instance();

  void setDefaults(const std::map<std::string, nlohmann::json>& defaults);
  bool getBool(const std::string& key) const;
  int getInt(const std::string& key, int def = 0) const;
  std::string getString(const std::string& key) const;
  // Whether the active values or the defaults hold `key`.
  bool has(const std::string& key) const;

  // Downloads the document, ignoring any cache (the service keeps none). The operation completes
  // once the download finished or failed; with no address configured it completes at once.
  eng::AsyncOperation fetch();
  // Stores the last fetched values as the active ones for the next start (when a fetch succeeded).
  eng::AsyncOperation fetchAndActivate();
  // Whether the last fetch brought a valid document.
  bool lastFetchSucceeded() const { return fetchedOk_; }

  // Forgets everything and reads the active values again, as a new start of the game does.
  void restart();

 private:
  RemoteConfig();
  void loadActive();
  const nlohmann::json* find(const std::string& key) const;
  void accept(const std::string& body, const std::string& address);

  std::map<std::string, nlohmann::json> defaults_;
  nlohmann::json active_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();
  bool fetchedOk_ = false;
};
