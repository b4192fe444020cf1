#pragma once
// The preference store: a small persistent key/value store of 32-bit ints, floats and strings,
// held in one SQLite database per player.
//
// Reads come from memory. A write updates memory at once and is committed to disk either right
// away (flush = true: committed before the call returns) or with the next save(), which the game
// runs at the latest on pause, quit and scene load. A file that is not ours, or is damaged, is moved
// aside with a warning and the store starts empty; nothing is deleted. When the disk refuses a write
// (read-only, full) the failure goes to the debug log, the values stay in memory and play goes on;
// the next save tries again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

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
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where the last open moved a damaged or foreign file, or empty.
  const std::string& movedAsidePath() const { return movedAside_; }

  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int32_t value, bool flush = false);
  void setFloat(std::string_view key, float value, bool flush = false);
  void setString(std::string_view key, std::string_view value, bool flush = false);
  void deleteKey(std::string_view key, bool flush = false);
  void deleteAll(bool flush = false);

  // Commits every pending change. Returns false (and logs an error) if the disk refused it.
  bool save();
  bool hasUnsavedChanges() const { return clearPending_ || !dirty_.empty(); }
  size_t size() const { return values_.size(); }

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

  void put(std::string_view key, Stored v, bool flush);
  const Stored* lookup(std::string_view key) const;
  bool openDatabase(bool allowMoveAside);
  bool readAll(std::string& why);
  void moveAside(const std::string& why);
  bool exec(const char* sql, std::string* err = nullptr);

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string movedAside_;
  Map values_;
  std::unordered_set<std::string> dirty_;  // keys whose memory value differs from disk
  bool clearPending_ = false;
};

// The process-wide store, opened at first use at PreferenceStore::defaultPath() (and reopened there
// when that path has changed since).
PreferenceStore& prefs();

}  // namespace eng
