// The whole first episode played headless, as `gloomling --headless --scenario` plays it: the time
// it takes on the wall against the game time it covers. Target: at most 30 s of wall time.
//
// It plays content/scenarios/episode1.scenario (a fresh store, the menu, level 1 to level 15). Until
// that file exists it plays the level win scenarios one after the other as one script, in level
// order: content/scenarios/levels/levelNN_win.scenario, or for a level that has none yet, a shipped
// scenario that starts it and expects its win. The label names what was played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/play_support.h"

namespace {

namespace fs = std::filesystem;

using play_support::readFile;

struct Episode {
  std::string label;
  std::vector<fs::path> files;  // played one after the other as one script
};

Episode whatToPlay() {
  const fs::path dir = fs::path(play_support::contentDir()) / "scenarios";
  if (fs::exists(dir / "episode1.scenario")) return {"episode1.scenario", {dir / "episode1.scenario"}};
  // Each level's own win scenario, or while it is missing a shipped scenario that wins it.
  Episode wins{"", {}};
  int own = 0;
  for (int n = 1; n <= 15; ++n) {
    if (auto p = play_support::winScenario(n)) {
      wins.files.push_back(*p);
      if (p->parent_path().filename() == "levels") ++own;
    }
  }
  wins.label = std::to_string(wins.files.size()) + " level wins, " + std::to_string(own) + " of them levelNN_win";
  return wins;
}

void BM_Episode(benchmark::State& state) {
  const Episode e = whatToPlay();
  if (e.files.empty()) {
    state.SkipWithError("nothing to play");
    return;
  }
  std::string text;
  for (const auto& f : e.files) text += readFile(f) + "\n";
  gloom::app::Script script;
  std::vector<std::string> errors;
  if (!gloom::app::parseScript(text, e.label, script, errors)) {
    state.SkipWithError(errors.empty() ? "does not parse" : errors.front().c_str());
    return;
  }
  state.SetLabel(e.label);
  double game = 0, wall = 0, slowestWall = 0;
  int reps = 0;
  bool passed = true;
  for (auto _ : state) {
    play_support::Play play;
    double t = 0;
    const auto t0 = std::chrono::steady_clock::now();
    std::string why;
    passed = play.run(script, [&](double dt) {
      play.world.step(dt);
      t += dt;
      return true;
    }, why) && passed;
    const auto t1 = std::chrono::steady_clock::now();
    const double took = std::chrono::duration<double>(t1 - t0).count();
    wall += took;
    slowestWall = std::max(slowestWall, took);
    ++reps;
    game = t;
    state.SetIterationTime(took);
  }
  // The mean over the repetitions, and the slowest of them.
  const double meanWall = reps ? wall / reps : 0;
  state.counters["game_s"] = game;
  state.counters["wall_s"] = meanWall;
  state.counters["wall_slowest_s"] = slowestWall;
  state.counters["game_per_wall"] = meanWall > 0 ? game / meanWall : 0;
  state.counters["files"] = static_cast<double>(e.files.size());
  state.counters["passed"] = passed ? 1 : 0;
}
BENCHMARK(BM_Episode)->UseManualTime()->Iterations(bench_support::iterations(3))->Unit(benchmark::kSecond);

}  // namespace
