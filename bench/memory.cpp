// Headless memory over an hour of game time on every level: the game itself (`gloomling --headless
// --level N --seconds 3600`, a store of its own, the log thrown away) run once per level, its
// resident size sampled while it plays and its peak read when it ends. Target: at most 64 MB.
//
// Growth shows as the difference between the resident size a tenth of the way through and at the
// end: what a level keeps adding (logs kept in memory, event lists, pools that never shrink) keeps
// adding for the whole hour, while building the level is done in the first seconds.
//
// A player left standing is soon caught or out of time, and the rest of that hour is the failure
// screen. So a second measure keeps the level busy for the hour: the level started as the menu
// starts it, its pop-up closed, Gloomling sent after the player in the open, the chase and the
// failure flow played out, and the level started again, every minute of game time, sixty times; in
// a process of its own (forked from the benchmark; rss_at_fork is what it starts from, so run it alone
// for the smallest start), its resident size sampled each minute
// (GLOOM_BENCH_MEMORY_SAMPLES=1 prints every sample).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/play_support.h"
#include "enemy/alert_component.h"
#include "enemy/neighbour_controller.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navigation_system.h"
#include "engine/prefs/preference_store.h"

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

long ownResidentKb() { return residentKb(getpid()); }

// In the forked child: an hour of restarts and chases on level `n`. Writes the resident size after
// each minute (kB) to `out`, then its peak.
void hourOfChases(int n, int out) {
  std::vector<long> samples;
  {
    play_support::Play play(bench_support::scratch("memory") + "/chases" + std::to_string(n) + ".sqlite");
    eng::World& w = play.world;
    const std::string start = "level " + std::to_string(n) +
                              "\nwait 4.5\ntap HUD/LevelObjectiveScreen/TapAnywhere\nwait 0.5\nexpect timescale 1\n";
    for (int minute = 0; minute < 60; ++minute) {
      std::string why;
      const double begin = w.time().unscaledTimePrecise();
      if (!play.run(start, "memory-start", {}, why)) _exit(3);
      eng::GameObject* player = w.findWithTag("Player");
      eng::GameObject* enemy = w.findWithTag("Enemy");
      if (player && enemy) {
        AlertComponent::hidePlayer = false;
        eng::Vec3 at = enemy->transform().position() + enemy->transform().forward() * 4.0f;
        eng::Vec3 onMesh;
        if (eng::NavigationSystem::of(w).samplePosition(at, 3.0f, &onMesh)) at = onMesh;
        player->transform().setPosition(at);
        if (auto* chase = enemy->getComponent<NeighbourController>()) chase->Alert(player);
      }
      while (w.time().unscaledTimePrecise() - begin < 60.0) w.step(1.0 / 60.0);
      samples.push_back(ownResidentKb());
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  samples.push_back(usage.ru_maxrss);
  const size_t bytes = samples.size() * sizeof(long);
  if (write(out, samples.data(), bytes) != static_cast<ssize_t>(bytes)) _exit(4);
  _exit(0);
}

void BM_LevelHourOfChases(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  state.SetLabel("level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ", 60 starts and chases, 3600 s");
  std::vector<long> samples;
  double wall = 0;
  const long before = ownResidentKb();
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    // The store is a file open in this process: closed first, so that the child opens its own.
    eng::prefs().close();
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      hourOfChases(n, fds[1]);
    }
    close(fds[1]);
    samples.assign(61, 0);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(samples.data());
    while (got < samples.size() * sizeof(long)) {
      ssize_t r = read(fds[0], bytes + got, samples.size() * sizeof(long) - got);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != samples.size() * sizeof(long)) {
      state.SkipWithError(("the hour did not finish (status " + std::to_string(status) + ")").c_str());
      return;
    }
    state.SetIterationTime(wall);
  }
  // The kernel's high-water mark, or the highest sample if that was higher (it counts the pages of
  // the fork differently).
  state.counters["peak_MB"] = static_cast<double>(*std::max_element(samples.begin(), samples.end())) / 1024.0;
  if (const char* all = std::getenv("GLOOM_BENCH_MEMORY_SAMPLES"); all && *all) {
    std::string line = "level " + std::to_string(n) + " MB by minute:";
    for (size_t i = 0; i < 60; ++i) line += " " + std::to_string(samples[i] / 1024);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  state.counters["rss_after_6min_MB"] = static_cast<double>(samples[5]) / 1024.0;
  state.counters["rss_after_60min_MB"] = static_cast<double>(samples[59]) / 1024.0;
  state.counters["rss_at_fork_MB"] = static_cast<double>(before) / 1024.0;
  state.counters["wall_s"] = wall;
}
BENCHMARK(BM_LevelHourOfChases)
    ->DenseRange(1, 15)
    ->UseManualTime()
    ->Iterations(bench_support::iterations(1))
    ->Unit(benchmark::kSecond);

}  // namespace
