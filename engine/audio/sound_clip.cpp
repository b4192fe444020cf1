/*
 * Fills a process-wide map of clips from description files and finds them by name. find() and
 * add() first trigger a one-time load of the content folder, whose errors go to the log.
 * loadDirectory() can also be called directly and then hands its errors to the caller. Both ways
 * use parseLength() to read each file.
 */
#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace eng {

SoundLibrary& SoundLibrary::instance() {
  static SoundLibrary lib;
  return lib;
}

void SoundLibrary::ensureLoaded() {
  if (loaded_) return;
  // Set before the work, so a missing or faulty folder is not tried again on every lookup.
  loaded_ = true;
  std::vector<std::string> errors;
  std::string dir = contentRoot() + "/sounds";
  if (std::filesystem::is_directory(dir)) loadDirectory(dir, errors);
  for (auto& e : errors) log::error(e);
}

const SoundClip* SoundLibrary::find(std::string_view name) {
  ensureLoaded();
  auto it = clips_.find(std::string(name));
  // Map elements do not move when others are added, so the pointer stays valid; adding the same
  // name again changes the clip it points to.
  return it == clips_.end() ? nullptr : &it->second;
}

void SoundLibrary::add(std::string name, float length, std::string path) {
  // Loading first lets the added clip replace a file's clip of the same name, instead of being
  // overwritten by a later load.
  ensureLoaded();
  SoundClip c{name, length, std::move(path)};
  clips_[std::move(name)] = std::move(c);
}

bool SoundLibrary::parseLength(std::string_view text, const std::string& label, float& length,
                                   std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // The blank after the word is part of the match, so "lengthy 2" is skipped like any other
    // line.
    if (line.compare(start, 7, "length ") != 0 && line.compare(start, 7, "length\t") != 0) continue;
    std::string value = line.substr(start + 7);
    value.erase(0, value.find_first_not_of(" \t"));
    // Also removes the carriage return that files with Windows line ends leave behind.
    value.erase(value.find_last_not_of(" \t\r") + 1);
    float v = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value must be a number, so "1.5s" fails. Writing !(v > 0) rejects NaN as well as
    // zero and negatives.
    if (ec != std::errc() || p != value.data() + value.size() || !(v > 0)) {
      error = label + ":" + std::to_string(lineNo) + ": the length must be a positive number of seconds, not \"" +
              value + "\"";
      return false;
    }
    length = v;
    return true;
  }
  error = label + ": no \"length <seconds>\" line";
  return false;
}

int SoundLibrary::loadDirectory(const std::string& dir, std::vector<std::string>& errors) {
  // A direct call also counts as the first load, so find() will not read the content folder
  // afterwards.
  loaded_ = true;
  int n = 0;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".sfx") files.push_back(entry.path());
  if (ec) {
    errors.push_back(dir + ": cannot read the folder (" + ec.message() + ")");
    return 0;
  }
  // Directory order is unspecified; sorting gives the errors a stable order.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    float len = 0;
    std::string err;
    // A file that cannot be opened yields empty text and is reported here as having no length
    // line.
    if (!parseLength(ss.str(), f.string(), len, err)) {
      errors.push_back(err);
      continue;
    }
    std::string name = f.stem().string();
    clips_[name] = SoundClip{name, len, f.string()};
    ++n;
  }
  return n;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : clips_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
