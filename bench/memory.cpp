// Headless memory over an hour of game time on every level: the game itself (`gloomling --headless
// --level N --seconds 3600`, a store of its own, the log thrown away) run once per level, its
// resident size sampled while it plays and its peak read when it ends. Target: at most 64 MB.
//
// Growth shows as the difference between the resident size a tenth of the way through and at the
// end: what a level keeps adding (logs kept in memory, event lists, pools that never shrink) keeps
// adding for the whole hour, while building the level is done in the first seconds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr const char* kHour = "3600";

// VmRSS of a running process in kB, or -1 once it is gone.
long residentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = -1;
      in >> kb;
      return kb;
    }
    in.ignore(1 << 12, '\n');
  }
  return -1;
}

void BM_LevelHourMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  state.SetLabel("level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ", 3600 s of game time");
  const std::string store = bench_support::scratch("memory") + "/level" + std::to_string(n) + ".sqlite";
  double peakMb = 0, earlyMb = 0, lateMb = 0, wall = 0;
  for (auto _ : state) {
    std::remove(store.c_str());
    const std::string level = std::to_string(n);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(GLOOMLING_EXE, GLOOMLING_EXE, "--headless", "--level", level.c_str(), "--seconds", kHour, "--prefs",
            store.c_str(), "--seed", "7", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid < 0) {
      state.SkipWithError("cannot start the game");
      return;
    }
    std::vector<std::pair<double, long>> samples;  // wall seconds, kB
    int status = 0;
    rusage usage{};
    for (;;) {
      pid_t done = wait4(pid, &status, WNOHANG, &usage);
      if (done == pid) break;
      const long kb = residentKb(pid);
      if (kb > 0)
        samples.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), kb);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
      return;
    }
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
    earlyMb = lateMb = 0;
    for (const auto& [t, kb] : samples) {
      if (earlyMb == 0 && t >= wall * 0.1) earlyMb = static_cast<double>(kb) / 1024.0;
      lateMb = static_cast<double>(kb) / 1024.0;
    }
    state.SetIterationTime(wall);
  }
  state.counters["peak_MB"] = peakMb;
  state.counters["rss_at_10pct_MB"] = earlyMb;
  state.counters["rss_at_end_MB"] = lateMb;
  state.counters["wall_s"] = wall;
}
BENCHMARK(BM_LevelHourMemory)
    ->DenseRange(1, 15)
    ->UseManualTime()
    ->Iterations(bench_support::iterations(1))
    ->Unit(benchmark::kSecond);

}  // namespace
