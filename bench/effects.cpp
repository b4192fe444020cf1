// The enchanted dining room of level 10 (drawing excluded): seven floating objects bobbing and
// spinning, the magic dust, and the room's trigger, loaded from the level's own template. Two phases:
// the player watching from the doorway while everything floats, and the four seconds after stepping
// inside, while the objects fly as physics bodies. Target: at most 100 us per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "game/constant.h"
#include "levels/effects_flying_objects.h"

namespace {

using bench_support::iterations;

std::string scratch() {
  static const std::string dir = bench_support::scratch("effects");
  return dir;
}

constexpr int kSettleFrames = 60;
const eng::Vec3 kAtTheDoorway{-3.0f, 0, 4.0f};
const eng::Vec3 kInside{-5.4f, 0, 4.0f};

// Level 10's template loaded on its own (its dining room, plates, dust and the rest of its objects)
// with a player to walk in: what the room costs by itself, without the house and Gloomling.
struct DiningRoom {
  eng::SceneLoader loader;
  eng::World world;
  FlyingObjectsHandler* room = nullptr;
  eng::ParticleEmitter* dust = nullptr;
  eng::GameObject* player = nullptr;
  std::string error;
  DiningRoom() {
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 10;
    eng::random().setSeed(10);
    eng::RenderSystem::of(world).setBuildDrawList(false);  // as the headless runner does
    {
      eng::World::Batch batch(world);
      auto& p = world.createObject("Player");
      p.setTag("Player");
      p.setLayer(eng::projectSettings().layerIndex("Player"));
      auto& body = p.addComponent<eng::CapsuleCollider>();
      body.center = {0, 0.9f, 0};
      body.radius = 0.3f;
      body.height = 1.8f;
      p.addComponent<eng::Rigidbody>().kinematic = true;
      p.transform().setPosition(kAtTheDoorway);
      player = &p;
    }
    const auto report = loader.loadFile(world, std::string(GLOOM_CONTENT_DIR) + "/levels/level10.json");
    if (!report.ok()) {
      error = report.text();
      return;
    }
    room = world.findObjectOfType<FlyingObjectsHandler>();
    dust = world.findObjectOfType<eng::ParticleEmitter>();
    if (!room || room->flyingObjects.empty() || !dust) {
      error = "no dining room, floating objects or dust in level 10";
      room = nullptr;
      return;
    }
    for (int i = 0; i < kSettleFrames; ++i) frame();
  }
  void frame() { world.step(); }
};

void run(benchmark::State& state, bool stepInside, int window) {
  eng::log::setStdout(std::getenv("GLOOM_BENCH_LOG") != nullptr);
  eng::prefs().open(scratch() + "/prefs.sqlite");
  size_t objects = 0, particles = 0;
  bool thrown = false;
  for (auto _ : state) {
    eng::prefs().deleteAll();
    auto level = std::make_unique<DiningRoom>();
    if (!level->room) {
      state.SkipWithError(("level 10 did not start: " + level->error).c_str());
      return;
    }
    if (stepInside) level->player->transform().setPosition(kInside);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < window; ++i) level->frame();
    const auto end = std::chrono::steady_clock::now();
    objects = level->room->flyingObjects.size();
    particles = level->dust->particles().size();
    thrown = level->room->thrown();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() / window);
  }
  if (stepInside && !thrown) state.SkipWithError("the room did not throw its objects");
  state.counters["frames"] = window;
  state.counters["flyingObjects"] = static_cast<double>(objects);
  state.counters["particles"] = static_cast<double>(particles);
}

void BM_DiningRoomFloating(benchmark::State& state) { run(state, false, 600); }
void BM_DiningRoomHurled(benchmark::State& state) { run(state, true, 230); }
BENCHMARK(BM_DiningRoomFloating)->UseManualTime()->Iterations(iterations(10))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiningRoomHurled)->UseManualTime()->Iterations(iterations(10))->Unit(benchmark::kMicrosecond);

}  // namespace
