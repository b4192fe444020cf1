// Physics on a house-sized scene: 40 rooms of walls with doorways, furniture in every room.
// Targets: 10,000 rays in at most 5 ms; one physics step with 200 dynamic triggers in at most 0.5 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

using namespace eng;

namespace {

// Times raycasts and physics steps against the same house of boxes without rigidbodies. Each
// benchmark builds its own World, fills it through buildHouse and steps it once before its timed
// loop, then calls PhysicsSystem directly. The generators have fixed seeds, so a given build
// repeats the same layout, rays and velocities from run to run.
constexpr int kRoomsX = 8, kRoomsZ = 5;
constexpr float kRoom = 5.0f, kWallH = 2.8f, kWall = 0.2f, kDoor = 1.0f;

// The position is the box's centre, so callers pass half the height to stand a box on y = 0.
void addBox(World& w, Vec3 pos, Vec3 size) {
  auto& g = w.createObject("box");
  g.transform().setPosition(pos);
  g.addComponent<BoxCollider>().size = size;
}

// Walls along x (at z) and along z (at x), each with a doorway in the middle; furniture per room.
void buildHouse(World& w) {
  std::mt19937 rng(7);
  // Keeps furniture out of the walls: the widest piece reaches 0.35 from its centre and a wall 0.1
  // into the room, within the 0.6 margin. Pieces may still overlap each other.
  std::uniform_real_distribution<float> u(0.6f, kRoom - 0.6f);
  float wx = kRoomsX * kRoom, wz = kRoomsZ * kRoom;
  addBox(w, {wx / 2, -0.5f, wz / 2}, {wx, 1, wz});
  // Neighbouring rooms share a wall, hence <=: five rows of rooms need six wall lines.
  for (int i = 0; i <= kRoomsZ; ++i) {
    for (int r = 0; r < kRoomsX; ++r) {
      float x0 = r * kRoom, z = i * kRoom;
      // With a 5 m room and a 1 m door each piece is 2 m long, leaving the gap from 2 to 3 m.
      float seg = (kRoom - kDoor) / 2;
      addBox(w, {x0 + seg / 2, kWallH / 2, z}, {seg, kWallH, kWall});
      addBox(w, {x0 + kRoom - seg / 2, kWallH / 2, z}, {seg, kWallH, kWall});
    }
  }
  for (int i = 0; i <= kRoomsX; ++i) {
    for (int r = 0; r < kRoomsZ; ++r) {
      float z0 = r * kRoom, x = i * kRoom;
      float seg = (kRoom - kDoor) / 2;
      addBox(w, {x, kWallH / 2, z0 + seg / 2}, {kWall, kWallH, seg});
      addBox(w, {x, kWallH / 2, z0 + kRoom - seg / 2}, {kWall, kWallH, seg});
    }
  }
  for (int rx = 0; rx < kRoomsX; ++rx)
    for (int rz = 0; rz < kRoomsZ; ++rz)
      for (int k = 0; k < 8; ++k) {
        Vec3 size{0.4f + 0.1f * (k % 4), 0.4f + 0.15f * (k % 3), 0.4f + 0.1f * ((k + 1) % 4)};
        addBox(w, {rx * kRoom + u(rng), size.y / 2, rz * kRoom + u(rng)}, size);
      }
}

void BM_TenThousandRays(benchmark::State& state) {
  World w;
  buildHouse(w);
  auto& phys = PhysicsSystem::of(w);
  w.step(1.0 / 50.0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> px(0.3f, kRoomsX * kRoom - 0.3f), pz(0.3f, kRoomsZ * kRoom - 0.3f),
      ang(0, 2 * kPi), py(0.2f, 2.5f);
  struct Ray {
    Vec3 o, d;
  };
  std::vector<Ray> rays(10000);
  for (auto& r : rays) {
    float a = ang(rng);
    // Slopes down by 0.1 per unit travelled horizontally, so a ray starting at 0.2 meets the floor
    // after 2 units if nothing stops it sooner.
    r = {{px(rng), py(rng), pz(rng)}, {std::cos(a), -0.1f, std::sin(a)}};
  }
  LayerMask mask = PhysicsSettings::instance().defaultRayMask();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    RaycastHit hit;
    for (const auto& r : rays) hits += phys.raycast(r.o, r.d, 10.0f, &hit, mask) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["colliders"] = static_cast<double>(phys.colliderCount());
  // Hits of the last pass as a percentage; the divisor is the 10,000 rays over 100, so it must
  // change with the ray count.
  state.counters["hit%"] = hits / 100.0;
}
BENCHMARK(BM_TenThousandRays)->Unit(benchmark::kMillisecond);

void BM_StepWith200DynamicTriggers(benchmark::State& state) {
  World w;
  buildHouse(w);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> px(0.5f, kRoomsX * kRoom - 0.5f), pz(0.5f, kRoomsZ * kRoom - 0.5f),
      v(-2.0f, 2.0f);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    auto& g = w.createObject("trigger");
    g.transform().setPosition({px(rng), 1.0f, pz(rng)});
    auto& s = g.addComponent<SphereCollider>();
    s.radius = 0.5f;
    s.isTrigger = true;
    auto& rb = g.addComponent<Rigidbody>();
    // Without gravity and with no vertical velocity, the spheres stay at furniture and wall
    // height.
    rb.gravity = false;
    rb.setVelocity({v(rng), 0, v(rng)});
    bodies.push_back(&rb);
  }
  auto& phys = PhysicsSystem::of(w);
  w.step(1.0 / 50.0);
  int n = 0;
  for (auto _ : state) {
    // Turn round every few seconds so the bodies stay inside the house.
    if (++n % 100 == 0)
      for (Rigidbody* rb : bodies) rb->setVelocity(rb->velocity() * -1.0f);
    // Called directly instead of through w.step, so the rest of a world step is not timed.
    phys.physicsStep(w, 1.0f / 50.0f);
  }
  state.counters["pairs"] = static_cast<double>(phys.triggerPairCount());
}
BENCHMARK(BM_StepWith200DynamicTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
