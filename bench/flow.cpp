// The game's flow: from the level-complete screen's Next to the first frame of the next level (the
// navigation mesh read from its cache; target at most 100 ms), and one frame of the menu scene
// (target at most 50 us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/navigation_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/constant.h"
#include "game/level_spawner.h"
#include "game/preference_manager.h"
#include "hud/hud.h"

namespace {

std::string scratch() {
  static const std::string dir = bench_support::scratch("flow");
  return dir;
}

eng::Button* nextButton(eng::World& w) {
  eng::GameObject* hud = w.findWithTag("HUD");
  eng::Transform* t = hud ? hud->transform().find("LevelWinScreen/BtnsWithNext/NextBtn") : nullptr;
  return t ? t->gameObject().getComponent<eng::Button>() : nullptr;
}

// Plays `level` up to its win screen.
bool reachWin(eng::World& world, int level) {
  Constant::ResetToLaunchValues();
  Constant::CurrEP = 1;
  Constant::CurrLevel = level;
  PreferenceManager::setCurrentLevel(level);
  if (!world.loadSceneNow("GamePlay")) return false;
  world.runFrames(2);
  eng::GameObject* h = world.findWithTag("HUD");
  if (!h) return false;
  h->getComponent<HUD>()->ShowLevelWin();
  return nextButton(world) != nullptr;
}

// Next, then frames until the next level has had its first frame (the spawner built it).
bool nextToFirstFrame(eng::World& world, int expect) {
  const uint64_t loads = world.sceneLoadCount();
  if (!nextButton(world)->press()) return false;
  while (world.sceneLoadCount() == loads) world.step();
  world.step();  // the new scene's first frame: the level template is instantiated here
  return LevelSpawner::currentLevel == expect && world.findObjectOfType<LevelSpawner>()->currentLevelObject;
}

void BM_NextToFirstFrameOfNextLevel(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::prefs().open(scratch() + "/prefs.sqlite");
  const int level = static_cast<int>(state.range(0));
  eng::SceneLoader loader;
  eng::World world;
  eng::NavigationSystem::of(world).setCacheDirectory(scratch());
  loader.installAsSceneSource(world);
  // Bakes both levels' meshes into the cache: the timed path runs until it reads the cache.
  bool warm = false;
  for (int i = 0; i < 5 && !warm; ++i) {
    if (!reachWin(world, level) || !nextToFirstFrame(world, level + 1)) {
      state.SkipWithError("the levels did not build");
      return;
    }
    warm = !eng::NavigationSystem::of(world).lastBuildBaked();
  }
  bool ok = true;
  int baked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ok = reachWin(world, level) && ok;
    state.ResumeTiming();
    ok = nextToFirstFrame(world, level + 1) && ok;
    baked += eng::NavigationSystem::of(world).lastBuildBaked() ? 1 : 0;
  }
  if (!ok) state.SkipWithError("Next did not reach the next level");
  if (baked > 0) state.SkipWithError((std::to_string(baked) + " timed loads baked the mesh instead of reading the cache").c_str());
}
BENCHMARK(BM_NextToFirstFrameOfNextLevel)->Arg(1)->Arg(7)->Arg(14)->Unit(benchmark::kMillisecond);

void BM_MenuSceneFrame(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::prefs().open(scratch() + "/prefs.sqlite");
  PreferenceManager::setLevelLockingIndex(4);
  eng::SceneLoader loader;
  eng::World world;
  loader.installAsSceneSource(world);
  if (!world.loadSceneNow("Menu")) {
    state.SkipWithError("the menu did not load");
    return;
  }
  world.runFrames(10);
  for (auto _ : state) world.step();
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_MenuSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
