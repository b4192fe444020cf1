/*
 * Keeps analytics events in an SQLite table and posts them to a collector in batches, oldest
 * first. logEvent() checks consent, opens the queue when needed and inserts a row; update(), which
 * has to be called repeatedly, decides when sendBatch() may run. One request is in flight at a
 * time, and its answer either deletes the rows it carried or puts the next attempt further off.
 * queued_ mirrors the row count so that update() needs no query, and must be refreshed after a
 * delete.
 */
#include "services/analytics_service.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/download.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "services/service_settings.h"

namespace {
// Seconds between failed sends: 2, 4, 8 and so on up to 256, where the next doubling, 512, is cut
// to 300.
constexpr double kFirstBackoff = 2.0;
constexpr double kMaxBackoff = 300.0;

// The game's analytics events (Constant::LogProgressionEvent) reach the service.
const bool sinkRegistered = [] {
  // Runs during static initialisation; the lambda asks for instance() when an event arrives, so
  // registering does not itself build the service.
  Constant::setAnalyticsSink([](std::string_view name) { AnalyticsService::instance().logEvent(name); });
  return true;
}();
}  // namespace

AnalyticsService& AnalyticsService::instance() {
  static AnalyticsService s;
  return s;
}

AnalyticsService::~AnalyticsService() { close(); }

bool AnalyticsService::open(const std::string& path) {
  close();
  nextAttempt_ = 0;
  backoff_ = 0;
  // Set before the outcome is known, so that ensureOpen() does not try a failing file again with
  // each event.
  opened_ = true;
  usable_ = false;
  path_ = path;
  // An address given through setCollector() before opening is kept; the settings fill in when
  // there is none.
  if (collector_.empty()) setCollector(ServiceSettings::get("collector"));
  const std::string file = path.empty() ? ":memory:" : path;
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  }
  // SQLite normally hands back a handle even when opening fails: it carries the error text and
  // still has to be closed.
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    eng::log::error("Analytics queue " + file + ": cannot open (" + sqlite3_errmsg(db_) + "); events stay in memory");
    sqlite3_close(db_);
    db_ = nullptr;
    sqlite3_open(":memory:", &db_);
  }
  sqlite3_busy_timeout(db_, 200);
  // SQLite reads the file lazily, so one that is no database can pass sqlite3_open and fail at
  // this first statement.
  if (!exec("CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, param TEXT, value INTEGER, time INTEGER NOT NULL)")) {
    eng::log::error("Analytics queue " + file + ": not a queue this game can use; events stay in memory");
    sqlite3_close(db_);
    sqlite3_open(":memory:", &db_);
    exec("CREATE TABLE analytics_events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, param TEXT, "
         "value INTEGER, time INTEGER NOT NULL)");
    countQueued();
    return false;
  }
  countQueued();
  usable_ = true;
  return true;
}

void AnalyticsService::close() {
  alive_ = std::make_shared<int>(0);  // an answer still on its way no longer touches this queue
  // The ignored answer will not clear this flag; left set, it would keep update() from sending
  // again.
  inFlight_ = false;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  opened_ = false;
  queued_ = 0;
}

void AnalyticsService::ensureOpen() {
  if (opened_) return;
  const std::string prefsPath = eng::prefs().path();
  // The queue goes beside the preference file, /data/prefs.db giving /data/analytics.db; without
  // such a path it lives in memory.
  open(prefsPath.empty() ? std::string() : (std::filesystem::path(prefsPath).parent_path() / "analytics.db").string());
}

bool AnalyticsService::exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  eng::log::error(std::string("Analytics queue: ") + (err ? err : "error"));
  sqlite3_free(err);
  return false;
}

void AnalyticsService::countQueued() {
  queued_ = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM analytics_events", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    queued_ = static_cast<size_t>(sqlite3_column_int64(st, 0));
  // Finalising a null statement does nothing, so a failed prepare can come through here too.
  sqlite3_finalize(st);
}

bool AnalyticsService::ready() const {
  // The queue file is opened with the first event after consent: before, there is nothing to keep.
  return !opened_ || usable_;
}

int AnalyticsService::consent() { return PreferenceManager::GetAnalyticsConsent(); }

void AnalyticsService::setConsent(bool agreed) {
  PreferenceManager::SetAnalyticsConsent(agreed ? 1 : 0);
  if (!agreed) {
    // The file may hold events from an earlier run even if none was logged in this one.
    ensureOpen();
    exec("DELETE FROM analytics_events");  // a refusal takes back what was waiting to be sent
    countQueued();
  }
}

std::string AnalyticsService::installId() {
  std::string id = PreferenceManager::GetAnalyticsInstallId();
  if (!id.empty()) return id;
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  // Each digit takes 4 random bits, so 32 of them make a 128-bit id.
  for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
  PreferenceManager::SetAnalyticsInstallId(id);
  return id;
}

// INT64_MIN stands for no value, so that number itself cannot be logged as one.
void AnalyticsService::logEvent(std::string_view name) { logEvent(name, {}, INT64_MIN); }

void AnalyticsService::logEvent(std::string_view name, std::string_view parameterName, int64_t value) {
  if (consent() != 1) return;
  if (name.empty() || name.size() > 100) {
    eng::log::error("Analytics: event name of " + std::to_string(name.size()) + " characters refused (1 to 100)");
    return;
  }
  ensureOpen();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO analytics_events (name, param, value, time) VALUES (?, ?, ?, ?)", -1, &st,
                         nullptr) != SQLITE_OK) {
    eng::log::error(std::string("Analytics queue: ") + sqlite3_errmsg(db_));
    return;
  }
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
  // The view need not end in a null byte, hence the explicit length; SQLITE_TRANSIENT makes SQLite
  // copy the text.
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  const bool hasValue = value != INT64_MIN;
  // A parameter name is stored only along with a value.
  if (hasValue && !parameterName.empty())
    sqlite3_bind_text(st, 2, parameterName.data(), static_cast<int>(parameterName.size()), SQLITE_TRANSIENT);
  else sqlite3_bind_null(st, 2);
  if (hasValue) sqlite3_bind_int64(st, 3, value);
  else sqlite3_bind_null(st, 3);
  sqlite3_bind_int64(st, 4, secs);
  if (sqlite3_step(st) == SQLITE_DONE) ++queued_;
  else eng::log::error(std::string("Analytics queue: cannot store \"") + std::string(name) + "\": " + sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  if (queued_ > kMaxQueued) trim();
}

// Needs queued_ above kMaxQueued: the difference is unsigned and would wrap. With 1001 events it
// deletes 1.
void AnalyticsService::trim() {
  // The oldest events give way: the queue must not grow without bound while the collector is down.
  const std::string sql = "DELETE FROM analytics_events WHERE id IN (SELECT id FROM analytics_events ORDER BY id LIMIT " +
                          std::to_string(queued_ - kMaxQueued) + ")";
  exec(sql.c_str());
  if (!trimWarned_) {
    eng::log::warning("Analytics queue full (" + std::to_string(kMaxQueued) + " events): the oldest are dropped");
    trimWarned_ = true;
  }
  countQueued();
}

bool AnalyticsService::isAcceptableCollector(const std::string& address, std::string* why) {
  std::string reason;
  if (!eng::net::isFetchableUrl(address, &reason)) {
    if (why) *why = reason;
    return false;
  }
  if (address.rfind("https://", 0) == 0) return true;
  // The events go over the network: in the clear only to this machine (a local collector, the tests).
  const std::string local = "http://127.0.0.1";
  if (address.rfind(local, 0) == 0 && (address.size() == local.size() || address[local.size()] == ':' ||
                                       address[local.size()] == '/'))
    return true;
  if (why) *why = "not an https address (plain http is taken only for 127.0.0.1)";
  return false;
}

// An empty address is taken silently and switches sending off; a refused one does the same,
// replacing the earlier address too.
void AnalyticsService::setCollector(std::string address) {
  std::string why;
  if (!address.empty() && !isAcceptableCollector(address, &why)) {
    eng::log::error("Analytics: collector \"" + address + "\" refused: " + why + "; events stay queued, none is sent");
    address.clear();
  }
  collector_ = std::move(address);
}

double AnalyticsService::now() const {
  if (now_) return now_();
  // A steady clock, so that setting the system time neither shortens nor stretches the back-off.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AnalyticsService::update() {
  if (queued_ == 0 || inFlight_ || collector_.empty()) return;
  if (now() < nextAttempt_ || consent() != 1) return;
  sendBatch();
}

void AnalyticsService::sendBatch() {
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT id, name, param, value, time FROM analytics_events ORDER BY id LIMIT " +
                          std::to_string(kBatchSize);
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
  nlohmann::json events = nlohmann::json::array();
  // AUTOINCREMENT ids start at 1, so -1 can mark a batch without rows.
  int64_t first = -1, last = -1;
  while (sqlite3_step(st) == SQLITE_ROW) {
    nlohmann::json e;
    const int64_t id = sqlite3_column_int64(st, 0);
    if (first < 0) first = id;
    last = id;
    e["id"] = id;
    e["name"] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
      if (sqlite3_column_type(st, 2) != SQLITE_NULL) e["param"] = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      e["value"] = sqlite3_column_int64(st, 3);
    }
    e["time"] = sqlite3_column_int64(st, 4);
    events.push_back(std::move(e));
  }
  sqlite3_finalize(st);
  // The count was out of step with the table; zero stops update() from coming back here on each
  // call.
  if (events.empty()) {
    queued_ = 0;
    return;
  }
  eng::net::Request r;
  r.url = collector_;
  r.method = "POST";
  r.body = nlohmann::json{{"installId", installId()}, {"events", std::move(events)}}.dump();
  r.totalTimeoutMs = sendTimeoutMs_;
  // Set before start(), because an answer delivered during that call has to find it already true
  // to clear it.
  inFlight_ = true;
  std::weak_ptr<int> alive = alive_;
  eng::net::downloads().start(std::move(r), [this, alive, first, last](const eng::net::Response& res) {
    if (alive.expired()) return;
    inFlight_ = false;
    if (res.success()) {
      // Ids keep rising, so events logged during the send lie above last and stay: after a batch
      // of 1 to 50, event 51 waits for the next. Rows trimmed meanwhile just match nothing.
      const std::string del = "DELETE FROM analytics_events WHERE id BETWEEN " + std::to_string(first) + " AND " +
                              std::to_string(last);
      exec(del.c_str());
      countQueued();
      backoff_ = 0;
      nextAttempt_ = 0;
      return;
    }
    if (res.ok)
      eng::log::warning("Analytics: the collector " + collector_ + " answered " + std::to_string(res.status) +
                        "; the events stay queued");
    backoff_ = backoff_ == 0 ? kFirstBackoff : std::min(kMaxBackoff, backoff_ * 2);
    nextAttempt_ = now() + backoff_;
  });
}
