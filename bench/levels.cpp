// One frame of each of the fifteen levels at its busiest, as a headless run plays it. Target: at most
// 100 us per frame on every level.
//
// Two plays per level, each started afresh from the menu's level start with an empty store:
//  - chase: the story pop-up closed as a player closes it, then the player placed a few metres in
//    front of Gloomling, out in the open, and Gloomling alerted: it screams, runs, catches the
//    player and the failure flow follows. 20 s of game time are timed.
//  - win: the level's win scenario where one exists (content/scenarios/levels/levelNN_win.scenario,
//    else a shipped scenario that starts the level and expects its "Level completedN"), played whole:
//    the prank's effects and Gloomling's reaction to it, and the level-complete screen.
// Every frame is timed; the figure is the highest mean over 60 consecutive frames (one second of
// game time) outside the half second after a scene load, whose building is not a frame of play.
// The slowest single frame and the mean over the whole play are reported beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/play_support.h"
#include "enemy/alert_component.h"
#include "enemy/neighbour_controller.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navigation_system.h"

namespace {

using play_support::FrameTimes;
using play_support::Play;
using play_support::TimedFrames;

constexpr int kLevels = 15;
constexpr double kChaseSeconds = 20;

using play_support::twoDigits;

// What the repetitions showed. A play is the same frames every time (same seed, same script), so
// each frame's best time over the repetitions is its cost without the other work of a shared
// machine (a frame the scheduler interrupted in one repetition is not in the others); the figures
// come from that profile: the busiest second, where it began, the slowest single frame and the mean
// frame. The time column is the mean over the repetitions of each play's own busiest second, and
// the worst of those is reported too.
struct Figures {
  std::vector<double> best;  // per frame, seconds
  std::vector<bool> afterLoad;
  double worstRep = 0, slowestAt = 0;
  std::string slowestLog;
  double slowestSeen = 0;
  bool sameFrames = true;
  void add(const FrameTimes& f) {
    worstRep = std::max(worstRep, play_support::busiest(f).windowMean);
    if (f.slowest > slowestSeen) {
      slowestSeen = f.slowest;
      slowestAt = f.slowestAt;
      slowestLog = f.slowestLog;
    }
    if (best.empty()) {
      best = f.seconds;
      afterLoad = f.afterLoad;
      return;
    }
    if (f.seconds.size() != best.size()) sameFrames = false;
    for (size_t i = 0; i < std::min(best.size(), f.seconds.size()); ++i) best[i] = std::min(best[i], f.seconds[i]);
  }
  std::string slowestNote() const {
    return slowestLog.empty() ? std::string() : "; slowest frame logged: " + slowestLog.substr(0, 60);
  }
  void report(benchmark::State& state) const {
    FrameTimes profile;
    profile.seconds = best;
    profile.afterLoad = afterLoad;
    const auto b = play_support::busiest(profile);
    double total = 0;
    for (size_t i = 0; i < best.size(); ++i)
      if (!afterLoad[i]) total += best[i];
    state.counters["busiest_us"] = b.windowMean * 1e6;
    state.counters["busiest_at_s"] = static_cast<double>(b.windowStart) / 60.0;
    state.counters["slowest_us"] = b.slowestFrame * 1e6;
    state.counters["mean_us"] = b.framesCounted ? total / static_cast<double>(b.framesCounted) * 1e6 : 0;
    state.counters["busiest_worst_rep_us"] = worstRep * 1e6;
    state.counters["frames"] = static_cast<double>(best.size());
    state.counters["same_frames"] = sameFrames ? 1 : 0;
  }
};

void BM_LevelChase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  state.SetLabel("level" + twoDigits(n) + " chase");
  Figures figures;
  bool chased = false;
  for (auto _ : state) {
    Play play;
    std::string why;
    // The level as the menu starts it, its story pop-up closed with a tap.
    const std::string start = "pref clear\nlevel " + std::to_string(n) +
                              "\nwait 4.5\ntap HUD/LevelObjectiveScreen/TapAnywhere\nwait 0.5\nexpect timescale 1\n";
    if (!play.run(start, "level" + twoDigits(n) + "-start", {}, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    eng::World& w = play.world;
    eng::GameObject* player = w.findWithTag("Player");
    eng::GameObject* enemy = w.findWithTag("Enemy");
    // Level 1's intro runs after the pop-up, and Gloomling may come later in a level: give it time.
    for (int i = 0; i < 12 * 60 && !(enemy && enemy->activeInHierarchy()); ++i) {
      w.step(1.0 / 60.0);
      enemy = w.findWithTag("Enemy");
    }
    auto* chase = enemy ? enemy->getComponent<NeighbourController>() : nullptr;
    if (!player || !chase || !enemy->activeInHierarchy()) {
      state.SkipWithError("no Gloomling in play 12 s after the level's pop-up");
      return;
    }
    // Out in the open in front of it, on the walkable floor.
    AlertComponent::hidePlayer = false;
    eng::Vec3 at = enemy->transform().position() + enemy->transform().forward() * 4.0f;
    eng::Vec3 onMesh;
    if (eng::NavigationSystem::of(w).samplePosition(at, 3.0f, &onMesh)) at = onMesh;
    player->transform().setPosition(at);
    chase->Alert(player);
    FrameTimes f;
    TimedFrames timed(w, f);
    auto step = timed.step();
    for (int i = 0; i < static_cast<int>(kChaseSeconds * 60); ++i) {
      step(1.0 / 60.0);
      chased = chased || chase->chasing();
    }
    figures.add(f);
    state.SetIterationTime(play_support::busiest(f).windowMean);
  }
  figures.report(state);
  state.counters["chased"] = chased ? 1 : 0;
  state.SetLabel("level" + twoDigits(n) + " chase" + figures.slowestNote());
}

void BM_LevelWin(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto path = play_support::winScenario(n);
  if (!path) {
    state.SkipWithError(("level" + twoDigits(n) + ": no win scenario yet").c_str());
    return;
  }
  state.SetLabel("level" + twoDigits(n) + " win (" + path->filename().string() + ")");
  gloom::app::Script script;
  std::vector<std::string> errors;
  if (!gloom::app::parseScriptFile(path->string(), script, errors)) {
    state.SkipWithError(errors.empty() ? "does not parse" : errors.front().c_str());
    return;
  }
  Figures figures;
  bool passed = true;
  for (auto _ : state) {
    Play play;
    FrameTimes f;
    TimedFrames timed(play.world, f);
    std::string why;
    passed = play.run(script, timed.step(), why) && passed;
    figures.add(f);
    state.SetIterationTime(play_support::busiest(f).windowMean);
  }
  figures.report(state);
  state.SetLabel("level" + twoDigits(n) + " win (" + path->filename().string() + ")" + figures.slowestNote());
  // A scenario that no longer passes still played its frames, but did not reach the win.
  state.counters["passed"] = passed ? 1 : 0;
}

void levels(benchmark::internal::Benchmark* b) {
  for (int n = 1; n <= kLevels; ++n) b->Arg(n);
}

BENCHMARK(BM_LevelChase)
    ->Apply(levels)
    ->UseManualTime()
    ->Iterations(bench_support::iterations(3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelWin)
    ->Apply(levels)
    ->UseManualTime()
    ->Iterations(bench_support::iterations(3))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
