// Building a level: the gameplay scene from its file (with the house expanded from its description),
// the level template instantiated by the spawner on the first frame, and the navigation mesh read
// from its cache. Target: at most 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/level_spawner.h"
#include "game/preference_manager.h"

namespace {

std::string scratch() {
  static const std::string dir = bench_support::scratch("game");
  return dir;
}

struct Built {
  bool ok = false;
  bool baked = false;
  size_t objects = 0;
  int polygons = 0;
};

Built buildLevel(int level) {
  eng::World world;
  Constant::ResetToLaunchValues();
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(level);
  eng::NavigationSystem::of(world).setCacheDirectory(scratch());
  eng::SceneLoader loader;
  world.setSceneSource([&](eng::World& w, const std::string& name) { return loader.loadScene(w, name).ok(); });
  Built b;
  if (!world.loadSceneNow("GamePlay")) return b;
  world.step();
  auto* spawner = world.findObjectOfType<LevelSpawner>();
  auto& nav = eng::NavigationSystem::of(world);
  eng::NavMesh* mesh = nav.mesh();
  b.ok = spawner && spawner->currentLevelObject && mesh;
  b.baked = nav.lastBuildBaked();
  b.objects = world.objectCount();
  b.polygons = mesh ? mesh->polygonCount() : 0;
  return b;
}

void BM_BuildGameplaySceneAndLevel(benchmark::State& state) {
  eng::log::setStdout(false);
  eng::prefs().open(scratch() + "/prefs.sqlite");
  const int level = static_cast<int>(state.range(0));
  if (!buildLevel(level).ok) {  // bakes the mesh into the cache once
    state.SkipWithError("the level did not build");
    return;
  }
  Built last;
  for (auto _ : state) {
    last = buildLevel(level);
    benchmark::DoNotOptimize(last.ok);
  }
  if (!last.ok || last.baked) state.SkipWithError("the timed builds must read the cached mesh");
  state.counters["objects"] = static_cast<double>(last.objects);
  state.counters["navPolygons"] = last.polygons;
}
BENCHMARK(BM_BuildGameplaySceneAndLevel)->Arg(1)->Arg(7)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
