// A whole frame of a real level as a headless run plays it: level 7 from content/, built through the
// level start the menu uses, with the player standing in Gloomling's patrol (in the kitchen, between
// the stove where it cooks and the table it walks to next) and hidden, so Gloomling tests its sight
// and casts its rays at the player, then walks on to its next stop, but the level goes on. Every system a headless run has takes part: input, physics, navigation, the components,
// animation, audio (recorded), tweens and the render step. Target: at most 40 us per frame.
//
// Each iteration starts the level afresh and measures a fixed window after the same settle frames,
// so runs compare; the window's rays, path searches and trigger events are reported beside the time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "enemy/alert_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#include "engine/render/render_system.h"
#include "game/constant.h"

namespace {

using bench_support::iterations;

std::string scratch() {
  static const std::string dir = bench_support::scratch("level");
  return dir;
}

constexpr int kLevel = 7;
constexpr int kStartFrames = 30;   // the level start and the spawner's first frame
constexpr int kSettleFrames = 60;  // after the player is placed
constexpr int kWindow = 900;       // 15 s: the cooking stop and the walk to the table; the encounter is 40 s away
const eng::Vec3 kInThePatrol{4.5f, 0, -3.8f};

struct Level {
  eng::SceneLoader loader;
  eng::World world;
  bool ok = false;
  Level() {
    Constant::ResetToLaunchValues();
    eng::random().setSeed(7);
    loader.installAsSceneSource(world);
    world.getOrAddSystem<eng::PrefsSaveSystem>(eng::prefs());
    eng::RenderSystem::of(world).setBuildDrawList(false);  // as the headless runner does
    std::string error;
    auto& start = eng::automation::drivers().startLevel;
    if (!start || !start(world, kLevel, error)) return;
    for (int i = 0; i < kStartFrames; ++i) frame();
    eng::GameObject* player = world.findWithTag("Player");
    if (!player || !world.findWithTag("Enemy")) return;
    player->transform().setPosition(kInThePatrol);
    for (int i = 0; i < kSettleFrames; ++i) frame();
    ok = true;
  }
  void frame() {
    AlertComponent::hidePlayer = true;
    world.step();
  }
};

void BM_LevelFrame(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::prefs().open(scratch() + "/prefs.sqlite");
  uint64_t rays = 0, paths = 0, triggers = 0;
  size_t objects = 0;
  for (auto _ : state) {
    eng::prefs().deleteAll();
    auto level = std::make_unique<Level>();
    if (!level->ok) {
      state.SkipWithError("level 7 did not start with its player and Gloomling");
      return;
    }
    auto& physics = eng::PhysicsSystem::of(level->world);
    auto& nav = eng::NavigationSystem::of(level->world);
    const uint64_t r0 = physics.raysCast(), p0 = nav.pathSearches(), t0 = physics.triggerEventsDelivered();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWindow; ++i) level->frame();
    const auto end = std::chrono::steady_clock::now();
    rays = physics.raysCast() - r0;
    paths = nav.pathSearches() - p0;
    triggers = physics.triggerEventsDelivered() - t0;
    objects = level->world.objectCount();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kWindow);
  }
  state.counters["frames"] = kWindow;
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["rays"] = static_cast<double>(rays);
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["triggerEvents"] = static_cast<double>(triggers);
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(iterations(10))->Unit(benchmark::kMicrosecond);

}  // namespace
