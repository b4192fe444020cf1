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

void report(benchmark::State& state, const FrameTimes& f) {
  const auto b = play_support::busiest(f);
  double total = 0;
  for (size_t i = 0; i < f.seconds.size(); ++i)
    if (!f.afterLoad[i]) total += f.seconds[i];
  state.counters["busiest_us"] = b.windowMean * 1e6;
  state.counters["busiest_at_s"] = static_cast<double>(b.windowStart) / 60.0;
  state.counters["slowest_us"] = b.slowestFrame * 1e6;
  state.counters["mean_us"] = b.framesCounted ? total / static_cast<double>(b.framesCounted) * 1e6 : 0;
  state.counters["frames"] = static_cast<double>(f.seconds.size());
}

void BM_LevelChase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  state.SetLabel("level" + twoDigits(n) + " chase");
  FrameTimes last;
  bool chased = false;
  for (auto _ : state) {
    Play play;
    std::string why;
    // The level as the menu starts it, its story pop-up closed with a tap.
    const std::string start = "pref clear\nlevel " + std::to_string(n) +
                              "\nwait 4.5\ntap HUD/LevelObjectiveScreen/TapAnywhere\nwait 0.5\nexpect active tag:Enemy\n";
    if (!play.run(start, "level" + twoDigits(n) + "-start", {}, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    eng::World& w = play.world;
    eng::GameObject* player = w.findWithTag("Player");
    eng::GameObject* enemy = w.findWithTag("Enemy");
    auto* chase = enemy ? enemy->getComponent<NeighbourController>() : nullptr;
    if (!player || !chase) {
      state.SkipWithError("the level has no player or no Gloomling");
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
    last = std::move(f);
    state.SetIterationTime(play_support::busiest(last).windowMean);
  }
  report(state, last);
  state.counters["chased"] = chased ? 1 : 0;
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
  FrameTimes last;
  bool passed = true;
  for (auto _ : state) {
    Play play;
    FrameTimes f;
    TimedFrames timed(play.world, f);
    std::string why;
    passed = play.run(script, timed.step(), why) && passed;
    last = std::move(f);
    state.SetIterationTime(play_support::busiest(last).windowMean);
  }
  report(state, last);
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
