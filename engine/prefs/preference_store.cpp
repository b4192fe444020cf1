#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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

void PreferenceStore::setLockWait(int milliseconds) {
  lockWaitMs_ = std::max(0, milliseconds);
  if (db_) sqlite3_busy_timeout(db_, lockWaitMs_);
}

void PreferenceStore::closeConnection() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Only SQLite's own verdict that the bytes are not a database, or are damaged, proves a file bad;
// every other error (I/O, full, read-only, locked, cannot open) says something about the disk.
PreferenceStore::Verdict PreferenceStore::failure(const std::string& what) const {
  const int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
  const std::string detail = db_ ? sqlite3_errmsg(db_) : "cannot open";
  if (code == SQLITE_NOTADB) return {Problem::Damaged, "not a preference database (" + detail + ")"};
  if (code == SQLITE_CORRUPT) return {Problem::Damaged, "damaged (" + detail + ")"};
  return {Problem::Access, what + ": " + detail};
}

namespace {
// The path as a file: URI, so that read-only opens can pass their parameters.
std::string fileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}
}  // namespace

PreferenceStore::Verdict PreferenceStore::openConnection(bool readWrite, bool immutable) {
  closeConnection();
  int rc;
  if (readWrite) {
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else {
    // Immutable is the last resort for a read-only folder, where even the shared-memory index
    // cannot be made; it is only used to read the values once.
    const std::string uri = fileUri(path_) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) {
    Verdict v{Problem::Access, std::string("cannot open: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc))};
    closeConnection();
    return v;
  }
  sqlite3_busy_timeout(db_, lockWaitMs_);
  sqlite3_extended_result_codes(db_, 1);
  return {};
}

// Whether the open file is ours, someone else's, or damaged. `empty` is set for a file with no
// tables at all (new, or zero bytes), which becomes ours when it is first written.
PreferenceStore::Verdict PreferenceStore::inspect(bool& empty) {
  int32_t appId = 0;
  int tables = 0;
  {
    // One statement, so one snapshot: another process creating the store between two separate reads
    // would show its tables without its application id yet, and a new store would pass for a foreign one.
    Stmt s(db_, "SELECT application_id, (SELECT count(*) FROM sqlite_schema) FROM pragma_application_id()");
    if (!s || sqlite3_step(s.s) != SQLITE_ROW) return failure("cannot read the header");
    appId = sqlite3_column_int(s.s, 0);
    tables = sqlite3_column_int(s.s, 1);
  }
  empty = tables == 0 && appId == 0;
  if (appId != kApplicationId && !empty) {
    return {Problem::Foreign, "a SQLite database of another program (application id " + std::to_string(appId) +
                                  ", " + std::to_string(tables) + " schema entries)"};
  }
  if (empty) return {};
  Stmt s(db_, "PRAGMA quick_check");
  if (!s) return failure("cannot check the file");
  int rc = sqlite3_step(s.s);
  if (rc != SQLITE_ROW) return failure("cannot check the file");
  const char* result = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0));
  if (!result || std::strcmp(result, "ok") != 0) {
    return {Problem::Damaged, std::string("damaged (") + (result ? result : "no check result") + ")"};
  }
  return {};
}

PreferenceStore::Verdict PreferenceStore::prepareForWriting(bool empty) {
  // A connection SQLite quietly opened read-only (a write-protected file) cannot save anything.
  if (sqlite3_db_readonly(db_, "main") == 1) return {Problem::Access, "the file is read-only"};
  std::string err;
  // WAL: one sync per commit, and a reader never sees a half-written transaction.
  if (!exec("PRAGMA journal_mode=WAL", &err) || !exec("PRAGMA synchronous=FULL", &err)) {
    return failure("cannot set the journal");
  }
  if (empty &&
      !exec("BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "value ANY) WITHOUT ROWID;"
            "PRAGMA application_id=1196182864;"
            "COMMIT;",
            &err)) {
    Verdict v = failure("cannot create the store");
    exec("ROLLBACK");
    return v;
  }
  return {};
}

PreferenceStore::Verdict PreferenceStore::openForWriting() {
  // SQLite would open a write-protected file read-only and give its journal files the file's
  // permissions, leaving read-only journals behind that keep failing writes once the file is
  // writable again; so such a file is not opened for writing at all.
  std::error_code ec;
  if (fs::exists(path_, ec) && faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
    return {Problem::Access, std::string("the file cannot be written: ") + std::strerror(errno)};
  }
  if (Verdict v = openConnection(true, false); !v) return v;
  bool empty = false;
  if (Verdict v = inspect(empty); !v) return v;
  return prepareForWriting(empty);
}

// Reads the whole store into memory.
PreferenceStore::Verdict PreferenceStore::readValues() {
  bool empty = false;
  if (Verdict v = inspect(empty); !v) return v;
  if (empty) return {};
  Stmt s(db_, "SELECT key, kind, value FROM prefs");
  if (!s) {
    Verdict v = failure("cannot read the values");
    // Our application id on a file without our table: not something this game wrote.
    if (v.problem == Problem::Access && (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR) {
      v = {Problem::Damaged, std::string("without its table (") + sqlite3_errmsg(db_) + ")"};
    }
    return v;
  }
  Map read;
  int rc;
  while ((rc = sqlite3_step(s.s)) == SQLITE_ROW) {
    const char* kp = reinterpret_cast<const char*>(sqlite3_column_blob(s.s, 0));
    std::string key(kp ? kp : "", static_cast<size_t>(sqlite3_column_bytes(s.s, 0)));
    int kind = sqlite3_column_int(s.s, 1);
    if (kind == kKindInt) {
      read[key] = static_cast<int32_t>(sqlite3_column_int64(s.s, 2));
    } else if (kind == kKindFloat) {
      read[key] = std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(s.s, 2)));
    } else if (kind == kKindString) {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(s.s, 2));
      read[key] = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s.s, 2)));
    } else {
      return {Problem::Damaged, "a value of unknown kind " + std::to_string(kind) + " under key \"" + key + "\""};
    }
  }
  if (rc != SQLITE_DONE) return failure("cannot read the values");
  values_ = std::move(read);
  return {};
}

bool PreferenceStore::open(const std::string& path) {
  close();
  values_.clear();
  dirty_.clear();
  kindWarned_.clear();
  clearPending_ = false;
  movedAside_.clear();
  lastWriteError_.clear();
  toldUnwritable_ = false;
  path_ = path;
  mode_ = Mode::Unwritable;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      tellUnwritable("cannot create the folder " + parent.string() + ": " + ec.message());
      return false;
    }
  }

  Verdict v = openForWriting();
  if (v) v = readValues();
  if (v) {
    mode_ = Mode::Writable;
    return true;
  }
  closeConnection();
  if (v.problem == Problem::Foreign) {
    refuse(v.why);
    return false;
  }
  if (v.problem == Problem::Damaged) {
    if (!moveAside(v.why)) return false;
    Verdict fresh = openForWriting();
    if (fresh) {
      mode_ = Mode::Writable;
      return true;
    }
    closeConnection();
    tellUnwritable(fresh.why);
    return true;
  }

  // The disk refuses writing: read what is stored, without changing anything, and play with it.
  // Without a write-ahead log there is nothing beyond the main file to see, and an immutable read
  // creates no files beside it; with one, a plain read-only connection is needed to see its commits.
  const std::string cannotWrite = v.why;
  const bool hasLog = fs::exists(path_ + "-wal", ec);
  Verdict r = openConnection(false, !hasLog);
  if (r) r = readValues();
  if (!r && r.problem == Problem::Access && hasLog) {
    r = openConnection(false, true);
    if (r) r = readValues();
  }
  closeConnection();
  if (r.problem == Problem::Foreign || r.problem == Problem::Damaged) {
    refuse(r.why + ", in a place that cannot be written");
    return false;
  }
  tellUnwritable(cannotWrite);
  // Without a readable file the store starts from defaults; a later save may still create it.
  return bool(r);
}

bool PreferenceStore::moveAside(const std::string& why) {
  std::string target = path_ + ".bad-" + timestamp();
  for (int n = 1; fs::exists(target); ++n) target = path_ + ".bad-" + timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    refuse(why + ", and cannot be moved aside to " + target + " (" + ec.message() + ")");
    return false;
  }
  // The journal files belong to the moved file; keep them beside it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, ec);
  }
  movedAside_ = target;
  log::warning("preferences: " + path_ + " is " + why + "; moved it aside to " + target +
               " and starting from defaults");
  return true;
}

void PreferenceStore::refuse(const std::string& why) {
  mode_ = Mode::Refused;
  lastWriteError_ = why;
  log::error("preferences: " + path_ + " is " + why + ". It is left as it is and nothing is saved to it; " +
             "this run plays from defaults kept in memory (choose another file with --prefs)");
}

void PreferenceStore::tellUnwritable(const std::string& why) {
  lastWriteError_ = why;
  if (toldUnwritable_) return;
  toldUnwritable_ = true;
  log::error("preferences: cannot write " + path_ + " (" + why + "); play goes on with the stored progress, " +
             "changes are kept in memory and every save tries again; nothing on disk was changed");
}

void PreferenceStore::close() {
  if (mode_ == Mode::Closed) return;
  save();
  closeConnection();
  mode_ = Mode::Closed;
}

const PreferenceStore::Stored* PreferenceStore::lookup(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

namespace {
const char* kindName(const std::variant<int32_t, float, std::string>& v) {
  return std::holds_alternative<int32_t>(v) ? "a whole number" : std::holds_alternative<float>(v) ? "a decimal number" : "a text";
}
const char* kindName(PreferenceStore::Kind k) {
  return k == PreferenceStore::Kind::Int ? "a whole number" : k == PreferenceStore::Kind::Float ? "a decimal number" : "a text";
}
}  // namespace

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(std::string_view key) const {
  const Stored* v = lookup(key);
  if (!v) return std::nullopt;
  return std::holds_alternative<int32_t>(*v) ? Kind::Int : std::holds_alternative<float>(*v) ? Kind::Float : Kind::String;
}

bool PreferenceStore::expectKind(std::string_view key, Kind expected) const {
  const Stored* v = lookup(key);
  if (!v) return true;
  const Kind k = *kindOf(key);
  if (k == expected) return true;
  if (kindWarned_.insert(std::string(key)).second) {
    log::warning("preferences: \"" + std::string(key) + "\" holds " + kindName(*v) + " where " +
                 kindName(expected) + " is expected; the default is used");
  }
  return false;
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

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  std::sort(out.begin(), out.end());
  return out;
}

bool PreferenceStore::put(std::string_view key, Stored v, bool flush) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Stored{}).first;
  it->second = std::move(v);
  dirty_.insert(it->first);
  kindWarned_.erase(it->first);  // a new kind is a new question
  return flush ? save() : true;
}

bool PreferenceStore::setInt(std::string_view key, int32_t value, bool flush) { return put(key, value, flush); }
bool PreferenceStore::setFloat(std::string_view key, float value, bool flush) { return put(key, value, flush); }
bool PreferenceStore::setString(std::string_view key, std::string_view value, bool flush) {
  return put(key, std::string(value), flush);
}

bool PreferenceStore::deleteKey(std::string_view key, bool flush) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    dirty_.insert(it->first);
    values_.erase(it);
  }
  return flush ? save() : true;
}

bool PreferenceStore::deleteAll(bool flush) {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
  return flush ? save() : true;
}

bool PreferenceStore::save() {
  if (!hasUnsavedChanges()) return true;
  if (mode_ == Mode::Refused || mode_ == Mode::Closed) return false;
  if (mode_ == Mode::Unwritable) {
    // Retried at every save: the disk may have room again, the lock may be gone.
    Verdict v = openForWriting();
    if (!v) {
      closeConnection();
      if (v.problem == Problem::Foreign || v.problem == Problem::Damaged) {
        refuse(v.why);
      } else {
        tellUnwritable(v.why);
      }
      return false;
    }
    mode_ = Mode::Writable;
  }
  std::string err;
  auto fail = [&](const std::string& what) {
    exec("ROLLBACK");
    tellUnwritable(what);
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
  if (toldUnwritable_) {
    toldUnwritable_ = false;
    log::info("preferences: " + path_ + " can be written again; the changes kept in memory are saved");
  }
  lastWriteError_.clear();
  return true;
}

}  // namespace eng
