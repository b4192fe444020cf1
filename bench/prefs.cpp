// Targets: 10,000 preference reads in at most 1 ms in all; one flushed write at most 5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

// The process id in the directory name keeps two runs at once from sharing a database. The
// directory is created before the path is returned, and a second call gives the same path.
std::string benchPath() {
  auto dir = std::filesystem::current_path() / ("bench-prefs-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / "prefs.sqlite").string();
}

void BM_TenThousandReads(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::PreferenceStore s;
  s.open(benchPath());
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back("LevelFailed" + std::to_string(i));
    s.setInt(keys.back(), i);
  }
  s.save();
  for (auto _ : state) {
    int64_t sum = 0;
    // The index wraps at 200 keys, so each key is read 50 times and the sum is 50 * 19900 =
    // 995000.
    for (int i = 0; i < 10000; ++i) sum += s.getInt(keys[static_cast<size_t>(i) % keys.size()], 0);
    benchmark::DoNotOptimize(sum);
  }
  // Removes the whole directory, so side files of the database go too.
  std::filesystem::remove_all(std::filesystem::path(s.path()).parent_path());
}
BENCHMARK(BM_TenThousandReads)->Unit(benchmark::kMicrosecond);

void BM_FlushedWrite(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::PreferenceStore s;
  s.open(benchPath());
  int i = 0;
  // The value changes every time, so no write repeats the stored one; the last argument asks for
  // the flush.
  for (auto _ : state) s.setInt("HINTS", ++i, true);
  std::filesystem::remove_all(std::filesystem::path(s.path()).parent_path());
}
BENCHMARK(BM_FlushedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
