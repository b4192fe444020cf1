/*
 * Keeps defaults, active and fetched values apart and lets data pass one way: accept filters a
 * download into the fetched set, fetchAndActivate writes that to the preference store, and
 * loadActive reads it back at the next start or restart. Reads go through find, which checks an
 * active value against its default's kind. Defaults therefore have to be registered before a fetch
 * is answered, or accept has no kind to compare with.
 */
#include "services/remote_config.h"

#include "engine/core/log.h"
#include "engine/platform/download.h"
#include "game/preference_manager.h"
#include "services/service_settings.h"

namespace {
// Numbers count as one kind because the JSON library types them more finely: a parsed 5 is
// unsigned and a default written as an int is signed, so comparing types alone would refuse it.
bool sameKind(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_boolean() || b.is_boolean()) return a.is_boolean() && b.is_boolean();
  if (a.is_number() || b.is_number()) return a.is_number() && b.is_number();
  return a.type() == b.type();
}
bool plainValue(const nlohmann::json& v) { return v.is_boolean() || v.is_number() || v.is_string(); }
}  // namespace

RemoteConfig& RemoteConfig::instance() {
  static RemoteConfig rc;
  return rc;
}

RemoteConfig::RemoteConfig() { loadActive(); }

void RemoteConfig::restart() {
  defaults_.clear();
  fetched_ = nlohmann::json::object();
  fetchedOk_ = false;
  loadActive();
}

void RemoteConfig::loadActive() {
  // Emptied first, so that each early return below leaves only the defaults in force.
  active_ = nlohmann::json::object();
  const std::string text = PreferenceManager::GetRemoteConfigActive();
  if (text.empty()) return;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error("Remote settings: the stored active values (\"RemoteConfigActive\") are not a JSON object; "
                    "using the defaults");
    return;
  }
  active_ = std::move(doc);
}

void RemoteConfig::setDefaults(const std::map<std::string, nlohmann::json>& defaults) {
  // Merges: a key given again takes the new default, and the others stay.
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

const nlohmann::json* RemoteConfig::find(const std::string& key) const {
  const auto a = active_.find(key);
  const auto d = defaults_.find(key);
  // An active value of another kind than the default (stored by an older build) is not used.
  if (a != active_.end() && (d == defaults_.end() || sameKind(*a, d->second))) return &*a;
  if (d != defaults_.end()) return &d->second;
  return nullptr;
}

bool RemoteConfig::has(const std::string& key) const { return find(key) != nullptr; }

bool RemoteConfig::getBool(const std::string& key) const {
  const nlohmann::json* v = find(key);
  return v && v->is_boolean() && v->get<bool>();
}

int RemoteConfig::getInt(const std::string& key, int def) const {
  const nlohmann::json* v = find(key);
  // A fraction such as 2.5 gives def, and so does a whole number outside 32 bits, such as
  // 3000000000, which the cast would otherwise change.
  if (!v || !v->is_number_integer()) return def;
  const auto n = v->get<long long>();
  return n < INT32_MIN || n > INT32_MAX ? def : static_cast<int>(n);
}

std::string RemoteConfig::getString(const std::string& key) const {
  const nlohmann::json* v = find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

void RemoteConfig::accept(const std::string& body, const std::string& address) {
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error("Remote settings from " + address + ": not a JSON object; nothing changed");
    return;
  }
  nlohmann::json kept = nlohmann::json::object();
  for (const auto& [key, value] : doc.items()) {
    const auto d = defaults_.find(key);
    // A key without a default is kept if its value is plain. With a default of false, the text
    // "yes" is dropped and the loop goes on with the next key.
    if (!plainValue(value) || (d != defaults_.end() && !sameKind(value, d->second))) {
      eng::log::error("Remote settings from " + address + ": \"" + key + "\": " + value.dump() +
                      " is not the kind of value the setting holds; ignored");
      continue;
    }
    kept[key] = value;
  }
  fetched_ = std::move(kept);
  fetchedOk_ = true;
}

eng::AsyncOperation RemoteConfig::fetch() {
  eng::AsyncOperation op;
  const std::string address = ServiceSettings::get("remoteConfig");
  if (address.empty()) {
    op.complete();  // nothing configured: no request, the defaults stay
    return op;
  }
  // The handler completes its copy of the operation on success and failure alike; a routine
  // waiting on it would otherwise never go on.
  eng::net::downloads().get(address, eng::net::kDocumentLimit, [this, op, address](const eng::net::Response& r) mutable {
    if (r.success()) accept(r.body, address);
    else if (r.ok) eng::log::error("Remote settings from " + address + ": the server answered " + std::to_string(r.status));
    op.complete();
  });
  return op;
}

eng::AsyncOperation RemoteConfig::fetchAndActivate() {
  eng::AsyncOperation op;
  // Replaces the stored text whole, so a key the new document no longer has returns to its default
  // at the next start.
  if (fetchedOk_) PreferenceManager::SetRemoteConfigActive(fetched_.dump());
  op.complete();
  return op;
}
