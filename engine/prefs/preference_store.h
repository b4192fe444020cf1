#pragma once
// The preference store: a small persistent key/value store of 32-bit ints, floats and strings,
// held in one SQLite database per player.
//
// Reads come from memory. A write updates memory at once and is committed to disk either right
// away (flush = true: committed before the call returns) or with the next save(), which the game
// runs at the latest on pause, quit and scene load.
//
// Only a file that is proven damaged (not a database, or one of ours that fails its check) is moved
// aside, with a warning, and the store starts empty; nothing is ever deleted. A SQLite file of
// another program is never touched: it is refused with an error and the game plays from defaults in
// memory. Everything else that goes wrong with the disk (read-only file, folder or file system, a
// full disk, an I/O error, a lock held longer than the lock wait) is a failure to write: the file is
// read read-only when it can be, so the stored progress is played with; changes stay in memory, the
// player is told once on the log, and every later save tries to write them again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

class PreferenceStore {
 public:
  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (creating folders and the file as needed) and reads every value. Returns false when the
  // file cannot be used at all; the store then works from memory only. Saves and closes a
  // previously open file first.
  bool open(const std::string& path);
  void close();
  // True while a file is open for writing.
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where the last open moved a damaged file, or empty.
  const std::string& movedAsidePath() const { return movedAside_; }
  // True while changes cannot reach the file (read-only, full, locked; or a refused foreign file).
  bool writeFailing() const { return mode_ != Mode::Writable; }
  // True when the file is another program's (or damaged and cannot be moved aside): it is never
  // written, and nothing is saved this run.
  bool refused() const { return mode_ == Mode::Refused; }
  // Why the last save or open could not write, or empty.
  const std::string& lastWriteError() const { return lastWriteError_; }
  // How long a write waits for another process's lock before it counts as failed.
  void setLockWait(int milliseconds);

  // A value stored under `key` with another kind than asked for reads as `def`.
  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool hasKey(std::string_view key) const;
  enum class Kind { Int, Float, String };
  // The kind stored under `key`, or nullopt when there is none.
  std::optional<Kind> kindOf(std::string_view key) const;
  // For a caller that knows what `key` holds: false when it holds another kind, with one warning
  // per key that names the key and both kinds (the read then gives the default).
  bool expectKind(std::string_view key, Kind expected) const;

  // With flush = true these return whether the change is committed to the file; without, true.
  bool setInt(std::string_view key, int32_t value, bool flush = false);
  bool setFloat(std::string_view key, float value, bool flush = false);
  bool setString(std::string_view key, std::string_view value, bool flush = false);
  bool deleteKey(std::string_view key, bool flush = false);
  bool deleteAll(bool flush = false);

  // Commits every pending change. Returns false if the disk refused it (the first failure of a run
  // of failures is logged; the changes stay pending).
  bool save();
  bool hasUnsavedChanges() const { return clearPending_ || !dirty_.empty(); }
  size_t size() const { return values_.size(); }
  // Every key held, sorted (the map's own order differs between runs and builds).
  std::vector<std::string> keys() const;

  // ---- the process-wide store (see prefs()) ----
  // Where the default store lives: the explicit path if one was given (the --prefs option), else
  // $GLOOMLING_PREFS, else $XDG_DATA_HOME/gloomling/prefs.sqlite, else
  // ~/.local/share/gloomling/prefs.sqlite.
  static std::string defaultPath();
  static void setDefaultPath(std::string path);

 private:
  using Stored = std::variant<int32_t, float, std::string>;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Stored, StringHash, std::equal_to<>>;

  enum class Mode { Closed, Writable, Unwritable, Refused };
  enum class Problem { None, Damaged, Foreign, Access };
  struct Verdict {
    Problem problem = Problem::None;
    std::string why;
    explicit operator bool() const { return problem == Problem::None; }
  };

  bool put(std::string_view key, Stored v, bool flush);
  const Stored* lookup(std::string_view key) const;
  Verdict failure(const std::string& what) const;
  Verdict openConnection(bool readWrite, bool immutable);
  Verdict inspect(bool& empty);
  Verdict prepareForWriting(bool empty);
  Verdict openForWriting();
  Verdict readValues();
  bool moveAside(const std::string& why);
  void refuse(const std::string& why);
  void tellUnwritable(const std::string& why);
  void closeConnection();
  bool exec(const char* sql, std::string* err = nullptr);

  sqlite3* db_ = nullptr;
  Mode mode_ = Mode::Closed;
  int lockWaitMs_ = 3000;
  bool toldUnwritable_ = false;
  std::string path_;
  std::string movedAside_;
  std::string lastWriteError_;
  Map values_;
  std::unordered_set<std::string> dirty_;  // keys whose memory value differs from disk
  mutable std::unordered_set<std::string> kindWarned_;
  bool clearPending_ = false;
};

// The process-wide store, opened at first use at PreferenceStore::defaultPath() (and reopened there
// when that path has changed since).
PreferenceStore& prefs();

}  // namespace eng
