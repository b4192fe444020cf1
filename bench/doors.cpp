// One frame of a level's doors: forty doors built as the house builds them (the player's volume,
// the doorway in the navigation mesh, the pivot and panel, Gloomling's volume), with a character
// tagged "Enemy" walking along the row so that doors keep swinging open and shut by tween, set
// against the same row without doors. Target: the doors cost at most 10 us a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "game/house_builder.h"
#include "interaction/door_manual.h"

namespace {

constexpr int kDoors = 40;

std::string row(bool withDoors) {
  std::string openings;
  for (int i = 0; i < kDoors; ++i) {
    if (i) openings += ",";
    openings += "{\"at\": " + std::to_string(2.5 + 5.0 * i) + ", \"width\": 1.2";
    if (withDoors) openings += ", \"door\": {\"name\": \"D" + std::to_string(i) + "\", \"open\": " + (i % 2 ? "true" : "false") + "}";
    openings += "}";
  }
  return R"({"ground": {"min": [-5, -5], "max": [205, 5]},
             "walls": [{"name": "Row", "from": [0, 0], "to": [200, 0], "openings": [)" + openings + "]}]}";
}

struct Level {
  eng::World world;
  eng::Transform* walker = nullptr;
  float x = 0;

  explicit Level(bool withDoors) {
    eng::PhysicsSystem::of(world);
    HouseBuilder* b = nullptr;
    {
      eng::World::Batch batch(world);
      b = &world.createObject("House").addComponent<HouseBuilder>();
      b->description.clear();  // built from the row below, not the shipped house
    }
    for (const auto& e : b->buildFromText(row(withDoors), "bench")) fprintf(stderr, "%s\n", e.c_str());
    // Gloomling walks along the row, through every door's volume in turn.
    auto& g = world.createObject("Gloomling");
    g.setTag("Enemy");
    g.addComponent<eng::BoxCollider>().size = {0.6f, 1.5f, 0.6f};
    walker = &g.transform();
    world.runFrames(5);
    doors = world.findObjectsOfType<DoorManual>();
  }
  // How many doors changed state in the frame: the row is not standing still.
  int flips() {
    int n = 0;
    for (size_t i = 0; i < doors.size(); ++i) {
      if (last.size() <= i) last.push_back(doors[i]->isOpen);
      n += last[i] != doors[i]->isOpen;
      last[i] = doors[i]->isOpen;
    }
    return n;
  }
  std::vector<DoorManual*> doors;
  std::vector<bool> last;
  void frame() {
    x += 3.0f / 60;
    if (x > 200) x = 0;
    walker->setPosition({x, 0.75f, 0.6f});
    world.step(1.0 / 60);
  }
};

void run(benchmark::State& state, bool withDoors) {
  eng::log::setStdout(false);
  Level level(withDoors);
  for (int i = 0; i < 600; ++i) level.frame();  // every door has swung by now
  level.flips();
  int flips = 0;
  for (auto _ : state) {
    level.frame();
    state.PauseTiming();
    flips += level.flips();
    state.ResumeTiming();
  }
  state.counters["doorSwingsPerFrame"] = benchmark::Counter(flips, benchmark::Counter::kAvgIterations);
}

void BM_FortyDoorsAndGloomling(benchmark::State& state) { run(state, true); }
void BM_SameRowWithoutDoors(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_FortyDoorsAndGloomling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameRowWithoutDoors)->Unit(benchmark::kMicrosecond);
