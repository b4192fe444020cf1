#pragma once
// Sound clips by name. A clip is known by its name (the file stem under content/sounds/), its length
// in seconds and the path of its description; the desktop backend turns the description into
// samples, the headless build only needs the length.
//
// The library is process-wide. It reads content/sounds/*.sfx on first use; each file gives the
// clip's length on a line "length <seconds>". Tests and tools may add clips of their own.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct SoundClip {
  std::string name;
  float length = 0;  // seconds
  std::string path;  // empty for clips added in code
};

class SoundLibrary {
 public:
  static SoundLibrary& instance();

  // Null for an unknown name.
  const SoundClip* find(std::string_view name);
  void add(std::string name, float length, std::string path = {});
  // Reads every .sfx file of a folder; each problem becomes one line in `errors` naming the file
  // (and line). Returns the number of clips read.
  int loadDirectory(const std::string& dir, std::vector<std::string>& errors);
  // Parses one description; false (with a message naming `label` and the line) when it has no
  // valid length.
  static bool parseLength(std::string_view text, const std::string& label, float& length, std::string& error);
  std::vector<std::string> names() const;

 private:
  void ensureLoaded();
  std::unordered_map<std::string, SoundClip> clips_;
  bool loaded_ = false;
};

}  // namespace eng
