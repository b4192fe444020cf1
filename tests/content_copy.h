#pragma once
// A copy of the shipped content folder for tests that change one part of it. Navigation caches are
// left out (the copy bakes its own), and so are files that vanish while the copy runs: other tests
// running at the same time write the shipped folder's cache through temporary files.

#include <filesystem>
#include <string>
#include <system_error>

namespace test_content {

inline void copyShippedContent(const std::filesystem::path& source, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path rel = fs::relative(it->path(), source);
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec)) {
      fs::create_directories(to / rel);
      continue;
    }
    if (name.find(".navmesh") != std::string::npos) continue;
    std::error_code copyError;
    fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing, copyError);
  }
}

}  // namespace test_content
