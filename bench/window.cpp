// What the look of the house costs. Level 5 started as the menu starts it, the player stood at the
// busiest view of the level (of a few places and eight headings, the one whose draw list holds the
// most meshes: the playroom seen from its doorway, for instance) and hidden so that the level goes on.
//   BM_DrawListFullLevel: building the frame's draw list for that view at 1920 x 1080 (visibility,
//     sorting, lights, the moon's shadow casters, the HUD). Target: at most 0.5 ms.
//   BM_WindowFrame/shadows:S/lamps:L: one whole frame of the window build at 1920 x 1080 (events, the
//     step, drawing, the moon's shadow map when S is 1, the shadows of the lamps nearest the eye too
//     when L is 1), waited for to the last pixel. Target: at most 33 ms with shadows under the
//     software renderer. Needs a display (Xvfb). "CPU" counts the software renderer's threads too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "desktop/front_end.h"
#include "desktop/gl_api.h"
#include "enemy/alert_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#include "engine/render/render_system.h"
#include "game/constant.h"

namespace {

constexpr int kLevel = 5;
constexpr int kWidth = 1920, kHeight = 1080;

std::string scratch() {
  static const std::string dir = bench_support::scratch("window");
  return dir;
}

struct Level {
  eng::SceneLoader loader;
  eng::World world;
  bool ok = false;
  Level() {
    eng::log::setStdout(false);
    eng::prefs().open(scratch() + "/prefs.sqlite");
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    eng::random().setSeed(5);
    loader.installAsSceneSource(world);
    world.getOrAddSystem<eng::PrefsSaveSystem>(eng::prefs());
    eng::RenderSystem::of(world).setScreenSize(kWidth, kHeight);
    std::string error;
    auto& start = eng::automation::drivers().startLevel;
    if (!start || !start(world, kLevel, error)) return;
    for (int i = 0; i < 30; ++i) step();
    ok = world.findWithTag("Player") && world.findWithTag("Enemy");
  }
  void step() {
    AlertComponent::hidePlayer = true;
    world.step();
  }
  // Tries the player at a few places of the level, facing eight ways, and keeps the view whose draw
  // list is longest.
  eng::Vec3 viewAt;
  float viewYaw = 0;
  size_t standAtTheBusiestView() {
    eng::GameObject* player = world.findWithTag("Player");
    const eng::Vec3 places[] = {{0, 0, -6.5f}, {0, 0, 5}, {6, 0, 11}, {2, 0, 13}, {-6, 0, 12}, {5, 0, -4}};
    eng::FrameDrawList list;
    size_t best = 0;
    eng::Vec3 bestAt;
    float bestYaw = 0;
    for (const auto& at : places) {
      for (int k = 0; k < 8; ++k) {
        const float yaw = 45.0f * static_cast<float>(k);
        player->transform().setPosition(at);
        player->transform().setRotation(eng::Quat::euler(0, yaw, 0));
        step();
        eng::RenderSystem::of(world).buildDrawList(world, list);
        if (list.meshes.size() > best) {
          best = list.meshes.size();
          bestAt = at;
          bestYaw = yaw;
        }
      }
    }
    player->transform().setPosition(bestAt);
    player->transform().setRotation(eng::Quat::euler(0, bestYaw, 0));
    for (int i = 0; i < 10; ++i) step();
    viewAt = bestAt;
    viewYaw = bestYaw;
    return best;
  }
};

void BM_DrawListFullLevel(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  if (!level->ok) {
    state.SkipWithError("level 5 did not start with its player and Gloomling");
    return;
  }
  level->standAtTheBusiestView();
  auto& rs = eng::RenderSystem::of(level->world);
  eng::FrameDrawList list;
  for (auto _ : state) {
    rs.buildDrawList(level->world, list);
    benchmark::DoNotOptimize(list.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(list.meshes.size());
  state.counters["casters"] = static_cast<double>(list.shadowCasters.size());
  state.counters["ui"] = static_cast<double>(list.ui.size());
  double lit = 0, hidden = 0;
  for (const auto& d : list.meshes) {
    lit += d.lightCount;
    hidden += d.moonHidden;
  }
  state.counters["moonHidden"] = hidden;
  state.counters["lightsPerDraw"] = list.meshes.empty() ? 0 : lit / static_cast<double>(list.meshes.size());
  state.counters["passLights"] = list.cameras.empty() ? 0 : list.cameras[0].lightCount;
  state.counters["lamps"] = static_cast<double>(list.lampShadows.size());
  state.counters["lampCasters"] = static_cast<double>(list.lampCasters.size());
  // Where the view is, to take its picture (a scenario's teleport and rotation).
  state.counters["x"] = level->viewAt.x;
  state.counters["z"] = level->viewAt.z;
  state.counters["yaw"] = level->viewYaw;
}
BENCHMARK(BM_DrawListFullLevel)->Unit(benchmark::kMicrosecond)->Iterations(bench_support::iterations(2000));

void BM_WindowFrame(benchmark::State& state) {
  std::string why;
  if (!eng::desktop::canOpenWindow(&why)) {
    state.SkipWithError(("no window can be opened here: " + why).c_str());
    return;
  }
  auto level = std::make_unique<Level>();
  if (!level->ok) {
    state.SkipWithError("level 5 did not start with its player and Gloomling");
    return;
  }
  const size_t meshes = level->standAtTheBusiestView();
  eng::desktop::DesktopOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.vsync = false;
  o.sound = false;
  o.shadows = state.range(0) != 0;
  o.lampShadows = state.range(1) != 0;
  o.targetFps = 1000;  // no pacing: the frame's own cost
  uint64_t casters = 0, lamps = 0;
  const int code = eng::desktop::runDesktopDriven(level->world, o, [&](const eng::desktop::FrameDriver& frame) {
    for (int i = 0; i < 5; ++i) frame(1.0 / 60);  // textures and meshes uploaded
    for (auto _ : state) {
      AlertComponent::hidePlayer = true;
      if (!frame(1.0 / 60)) break;
      gl::glFinish();
    }
    casters = eng::RenderSystem::of(level->world).drawList().shadowCasters.size();
    lamps = eng::RenderSystem::of(level->world).drawList().lampShadows.size();
    return 0;
  });
  if (code != 0) state.SkipWithError("the window could not be opened");
  state.counters["meshes"] = static_cast<double>(meshes);
  state.counters["casters"] = static_cast<double>(casters);
  state.counters["lamps"] = static_cast<double>(lamps);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"shadows", "lamps"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->MeasureProcessCPUTime()  // the software renderer's own threads count in "CPU"
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::iterations(60));

}  // namespace
