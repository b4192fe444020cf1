#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Marks the file as ours ("GLMP"), so that someone else's SQLite file is never taken for a store.
constexpr int32_t kApplicationId = 0x474C4D50;
constexpr int kKindInt = 0, kKindFloat = 1, kKindString = 2;

std::string& explicitDefaultPath() {
  static std::string p;
  return p;
}

std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Stmt() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

void bindText(sqlite3_stmt* s, int i, std::string_view v) {
  // A null pointer would bind SQL NULL; the empty string is a real key and value.
  sqlite3_bind_text(s, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

}  // namespace

PreferenceStore::~PreferenceStore() { close(); }

std::string PreferenceStore::defaultPath() {
  if (!explicitDefaultPath().empty()) return explicitDefaultPath();
  if (const char* e = std::getenv("GLOOMLING_PREFS"); e && *e) return e;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/gloomling/prefs.sqlite";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/gloomling/prefs.sqlite";
  return "gloomling-prefs.sqlite";
}

void PreferenceStore::setDefaultPath(std::string path) { explicitDefaultPath() = std::move(path); }

PreferenceStore& prefs() {
  static PreferenceStore store;
  static std::string openedAt;
  static bool opened = false;
  // Opened at first use, and again if the default path has been changed since (--prefs).
  if (!opened || openedAt != PreferenceStore::defaultPath()) {
    opened = true;
    openedAt = PreferenceStore::defaultPath();
    store.open(openedAt);
  }
  return store;
}

bool PreferenceStore::exec(const char* sql, std::string* err) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && err) *err = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

bool PreferenceStore::open(const std::string& path) {
  close();
  values_.clear();
  dirty_.clear();
  clearPending_ = false;
  movedAside_.clear();
  path_ = path;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    log::error("preferences: cannot create the folder " + parent.string() + ": " + ec.message() +
               "; preferences are kept in memory only");
    return false;
  }
  return openDatabase(true);
}

bool PreferenceStore::openDatabase(bool allowMoveAside) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    log::error("preferences: cannot open " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) +
               "; preferences are kept in memory only");
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, 250);
  sqlite3_extended_result_codes(db_, 1);

  std::string why;
  bool usable = readAll(why);
  if (!usable && allowMoveAside && !why.empty()) {
    moveAside(why);
    return openDatabase(false);
  }
  if (!usable) {
    log::error("preferences: cannot use " + path_ + ": " + why + "; preferences are kept in memory only");
    close();
    return false;
  }
  return true;
}

// Reads the whole store into memory. Returns false with `why` set when the file is damaged or not
// ours (the caller moves it aside), false with `why` empty never.
bool PreferenceStore::readAll(std::string& why) {
  // Anything that is not a SQLite file fails on the first statement that reads the header.
  int32_t appId = 0;
  int tables = 0;
  {
    Stmt s(db_, "PRAGMA application_id");
    if (!s || sqlite3_step(s.s) != SQLITE_ROW) {
      why = std::string("not a preference database (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
    appId = sqlite3_column_int(s.s, 0);
  }
  {
    Stmt s(db_, "SELECT count(*) FROM sqlite_schema");
    if (!s || sqlite3_step(s.s) != SQLITE_ROW) {
      why = std::string("unreadable (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
    tables = sqlite3_column_int(s.s, 0);
  }
  if (appId != kApplicationId && (appId != 0 || tables != 0)) {
    why = "a SQLite file of another application (application id " + std::to_string(appId) + ")";
    return false;
  }
  {
    Stmt s(db_, "PRAGMA quick_check");
    if (!s || sqlite3_step(s.s) != SQLITE_ROW ||
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0)), "ok") != 0) {
      why = std::string("damaged (") +
            (s && sqlite3_column_text(s.s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0))
                                               : sqlite3_errmsg(db_)) +
            ")";
      return false;
    }
  }
  std::string err;
  // WAL: one sync per commit, and a reader never sees a half-written transaction.
  if (!exec("PRAGMA journal_mode=WAL", &err) || !exec("PRAGMA synchronous=FULL", &err)) {
    why = "cannot set the journal: " + err;
    return false;
  }
  if (tables == 0) {
    if (!exec("BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value ANY) WITHOUT ROWID;"
              "PRAGMA application_id=1196182864;"
              "COMMIT;",
              &err)) {
      exec("ROLLBACK");
      // A new file that cannot be written is a disk problem, not a damaged store.
      log::error("preferences: cannot create the store in " + path_ + ": " + err);
      return true;
    }
  }
  Stmt s(db_, "SELECT key, kind, value FROM prefs");
  if (!s) {
    why = std::string("no preference table (") + sqlite3_errmsg(db_) + ")";
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(s.s)) == SQLITE_ROW) {
    const char* kp = reinterpret_cast<const char*>(sqlite3_column_blob(s.s, 0));
    std::string key(kp ? kp : "", static_cast<size_t>(sqlite3_column_bytes(s.s, 0)));
    int kind = sqlite3_column_int(s.s, 1);
    if (kind == kKindInt) {
      values_[key] = static_cast<int32_t>(sqlite3_column_int64(s.s, 2));
    } else if (kind == kKindFloat) {
      values_[key] = std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(s.s, 2)));
    } else if (kind == kKindString) {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(s.s, 2));
      values_[key] = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s.s, 2)));
    } else {
      why = "a value of unknown kind " + std::to_string(kind) + " under key \"" + key + "\"";
      values_.clear();
      return false;
    }
  }
  if (rc != SQLITE_DONE) {
    why = std::string("unreadable rows (") + sqlite3_errmsg(db_) + ")";
    values_.clear();
    return false;
  }
  return true;
}

void PreferenceStore::moveAside(const std::string& why) {
  sqlite3_close_v2(db_);
  db_ = nullptr;
  std::string target = path_ + ".bad-" + timestamp();
  for (int n = 1; fs::exists(target); ++n) target = path_ + ".bad-" + timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    log::error("preferences: " + path_ + " is " + why + " and cannot be moved aside to " + target + ": " +
               ec.message());
    return;
  }
  // The journal files belong to the moved file; keep them beside it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, ec);
  }
  movedAside_ = target;
  log::warning("preferences: " + path_ + " is " + why + "; moved it aside to " + target +
               " and starting from defaults");
}

void PreferenceStore::close() {
  if (!db_) return;
  save();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

const PreferenceStore::Stored* PreferenceStore::lookup(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
  const Stored* v = lookup(key);
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  const Stored* v = lookup(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  const Stored* v = lookup(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const { return lookup(key) != nullptr; }

void PreferenceStore::put(std::string_view key, Stored v, bool flush) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Stored{}).first;
  it->second = std::move(v);
  dirty_.insert(it->first);
  if (flush) save();
}

void PreferenceStore::setInt(std::string_view key, int32_t value, bool flush) { put(key, value, flush); }
void PreferenceStore::setFloat(std::string_view key, float value, bool flush) { put(key, value, flush); }
void PreferenceStore::setString(std::string_view key, std::string_view value, bool flush) {
  put(key, std::string(value), flush);
}

void PreferenceStore::deleteKey(std::string_view key, bool flush) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    dirty_.insert(it->first);
    values_.erase(it);
  }
  if (flush) save();
}

void PreferenceStore::deleteAll(bool flush) {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
  if (flush) save();
}

bool PreferenceStore::save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_) return false;  // memory only: the failure was reported when opening
  std::string err;
  auto fail = [&](const std::string& what) {
    exec("ROLLBACK");
    log::error("preferences: cannot write " + path_ + " (" + what + "); the values stay in memory and the " +
               "next save tries again");
    return false;
  };
  if (!exec("BEGIN IMMEDIATE", &err)) return fail(err);
  if (clearPending_ && !exec("DELETE FROM prefs", &err)) return fail(err);
  {
    Stmt up(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    Stmt del(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!up || !del) return fail(sqlite3_errmsg(db_));
    for (const std::string& key : dirty_) {
      auto it = values_.find(key);
      sqlite3_stmt* s = it == values_.end() ? del.s : up.s;
      sqlite3_reset(s);
      bindText(s, 1, key);
      if (it != values_.end()) {
        const Stored& v = it->second;
        if (auto* i = std::get_if<int32_t>(&v)) {
          sqlite3_bind_int(s, 2, kKindInt);
          sqlite3_bind_int64(s, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
          // Bit pattern, so that every float (NaN payloads, -0) comes back exactly.
          sqlite3_bind_int(s, 2, kKindFloat);
          sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
        } else {
          const std::string& str = std::get<std::string>(v);
          sqlite3_bind_int(s, 2, kKindString);
          sqlite3_bind_blob(s, 3, str.empty() ? "" : str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
        }
      }
      if (sqlite3_step(s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
  }
  if (!exec("COMMIT", &err)) return fail(err);
  dirty_.clear();
  clearPending_ = false;
  return true;
}

}  // namespace eng
