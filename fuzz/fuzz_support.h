#pragma once
// What the fuzz targets share: a quiet log and a private scratch file for parsers that read paths.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline void quiet() {
  static const bool done = [] {
    eng::log::setStdout(false);
    return true;
  }();
  (void)done;
}

// A file of this process's own under /tmp holding `data`, named with `extension`.
// The files are removed when the fuzzer exits normally.
inline std::string scratch(const uint8_t* data, size_t size, const std::string& extension) {
  const std::string path = "/tmp/gloom-fuzz-" + std::to_string(::getpid()) + extension;
  static std::set<std::string>* made = [] {
    static std::set<std::string> paths;
    std::atexit([] {
      for (const auto& p : paths) std::remove(p.c_str());
    });
    return &paths;
  }();
  made->insert(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace fuzz
