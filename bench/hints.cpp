// The hint system, the ghost indicator and the tutorial steps in a real level: level 3 of the
// gameplay scene (the house, its navigation mesh, Gloomling on patrol), with the story pop-up closed
// and the player standing in the passage. One iteration is one frame's share of their work: the hint
// manager's per-frame pass, an indicator reading with its path query along the navigation mesh (the
// game reads it once a second; here every frame, the worst case), the guidance arrow to a bought hint
// with its own path query (every half second in the game; here every frame), and the per-frame pass
// of every tutorial and guidance component the level holds (the tutorial steps themselves only run
// when a volume is entered). Target: at most 15 us a frame together.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/level_templates.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hints/show_level_objective.h"
#include "hints/witch_indicator_manager.h"
#include "engine/navigation/navigation_system.h"
#include "player/player_controller.h"

namespace {

struct Level3 {
  eng::World world;
  HintManager* hints = nullptr;
  WitchIndicatorManager* indicator = nullptr;
  std::vector<eng::Component*> perFrame;  // the tutorial and guidance components with a frame pass
  PlayerController* player = nullptr;

  Level3() {
    eng::log::setStdout(false);
    eng::PreferenceStore::setDefaultPath((std::filesystem::temp_directory_path() / "gloom-bench-hints.sqlite").string());
    eng::prefs().deleteAll(true);
    PreferenceManager::SetGhostIndicatorTutorialStatus(1);
    Constant::ResetToLaunchValues();
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(3);
    eng::SceneLoader loader;
    if (!loader.loadScene(world, "GamePlay").ok()) std::abort();
    world.runFrames(2);
    world.find("ShowLevelObjective")->getComponent<ShowLevelObjective>()->ShowObjective();
    world.runFrames(60);
    hints = world.find("Hint")->getComponent<HintManager>();
    indicator = world.find("HUD/WitchIndicator")->getComponent<WitchIndicatorManager>();
    // A hint bought: the guidance arrow is up and points along the path to the key room.
    hints->hintIndex = 0;
    hints->SHOWHINT();
    world.runFrames(2);
    player = world.findObjectOfType<PlayerController>();
    for (const char* type : {"FootprintsDisable", "ImageHighlighter", "ArrowLookAt"})
      for (eng::Component* c : world.findObjectsOfType(type)) perFrame.push_back(c);
  }
};

void BM_HintsIndicatorAndTutorialsPerFrame(benchmark::State& state) {
  Level3 level;
  float distance = 0;
  for (auto _ : state) {
    level.hints->onFrame();
    level.indicator->UpdateIndicator();
    for (eng::Component* c : level.perFrame) c->onFrame();
    // The guidance's own path to the hint position (recomputed every half second in the game).
    const eng::NavPath way = eng::NavigationSystem::of(level.world).findPath(
        level.player->origin->transform().position(), level.player->target->position());
    distance += level.indicator->curr_distance + static_cast<float>(way.corners.size());
  }
  benchmark::DoNotOptimize(distance);
  state.counters["walking_m"] = level.indicator->curr_distance;
  state.counters["tutorial_components"] = static_cast<double>(level.perFrame.size());
}
BENCHMARK(BM_HintsIndicatorAndTutorialsPerFrame)->Unit(benchmark::kMicrosecond);

// The indicator's path query alone: the player in the passage, Gloomling on patrol in the house.
void BM_IndicatorWalkingDistance(benchmark::State& state) {
  Level3 level;
  for (auto _ : state) benchmark::DoNotOptimize(level.indicator->walkingDistance());
}
BENCHMARK(BM_IndicatorWalkingDistance)->Unit(benchmark::kMicrosecond);

// A whole frame of level 3 for scale (everything the level runs, the above included).
void BM_Level3WholeFrame(benchmark::State& state) {
  Level3 level;
  for (auto _ : state) level.world.step();
}
BENCHMARK(BM_Level3WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
