#pragma once
// What the benchmark programs share: a fixed number of iterations that GLOOM_BENCH_ITERATIONS can
// override (1 under a profiler), and a scratch folder of this process for stores and caches.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_support {

inline int iterations(int usual) {
  const char* e = std::getenv("GLOOM_BENCH_ITERATIONS");
  return e && std::atoi(e) > 0 ? std::atoi(e) : usual;
}

// temp/gloom-bench-<name>-<pid>, made on first use.
inline std::string scratch(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("gloom-bench-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

}  // namespace bench_support
