// Navigation on a house-sized scene: 40 rooms of walls with doorways, furniture in every room.
// Targets: bake at most 300 ms; load the cached mesh at most 5 ms; 100 agents updated in at most
// 0.5 ms per frame; one path query at most 50 us.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"

using namespace eng;

namespace {

constexpr int kRoomsX = 8, kRoomsZ = 5;
constexpr float kRoom = 5.0f, kWallH = 2.8f, kWall = 0.2f, kDoor = 1.2f;

void addBox(World& w, Vec3 pos, Vec3 size) {
  auto& g = w.createObject("box");
  g.transform().setPosition(pos);
  g.addComponent<BoxCollider>().size = size;
  g.addComponent<NavMeshStatic>();
}

// Walls along x (at z) and along z (at x), each with a doorway in the middle; furniture per room.
void buildHouse(World& w) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(1.0f, kRoom - 1.0f);
  float wx = kRoomsX * kRoom, wz = kRoomsZ * kRoom;
  addBox(w, {wx / 2, -0.5f, wz / 2}, {wx, 1, wz});
  float seg = (kRoom - kDoor) / 2;
  for (int i = 0; i <= kRoomsZ; ++i)
    for (int r = 0; r < kRoomsX; ++r) {
      float x0 = r * kRoom, z = i * kRoom;
      addBox(w, {x0 + seg / 2, kWallH / 2, z}, {seg, kWallH, kWall});
      addBox(w, {x0 + kRoom - seg / 2, kWallH / 2, z}, {seg, kWallH, kWall});
    }
  for (int i = 0; i <= kRoomsX; ++i)
    for (int r = 0; r < kRoomsZ; ++r) {
      float z0 = r * kRoom, x = i * kRoom;
      addBox(w, {x, kWallH / 2, z0 + seg / 2}, {kWall, kWallH, seg});
      addBox(w, {x, kWallH / 2, z0 + kRoom - seg / 2}, {kWall, kWallH, seg});
    }
  for (int rx = 0; rx < kRoomsX; ++rx)
    for (int rz = 0; rz < kRoomsZ; ++rz)
      for (int k = 0; k < 6; ++k) {
        Vec3 size{0.4f + 0.1f * (k % 4), 0.4f + 0.15f * (k % 3), 0.4f + 0.1f * ((k + 1) % 4)};
        addBox(w, {rx * kRoom + u(rng), size.y / 2, rz * kRoom + u(rng)}, size);
      }
}

struct House {
  World world;
  NavGeometry geometry;
  House() {
    buildHouse(world);
    geometry = NavigationSystem::of(world).collectGeometry();
  }
};

Vec3 randomPoint(std::mt19937& rng) {
  std::uniform_real_distribution<float> px(0.5f, kRoomsX * kRoom - 0.5f), pz(0.5f, kRoomsZ * kRoom - 0.5f);
  return {px(rng), 0, pz(rng)};
}

void BM_BakeHouse(benchmark::State& state) {
  House h;
  int polys = 0;
  for (auto _ : state) {
    auto m = NavMesh::bake(h.geometry, {});
    polys = m ? m->polygonCount() : 0;
    benchmark::DoNotOptimize(m);
  }
  state.counters["triangles"] = static_cast<double>(h.geometry.triangleCount());
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_LoadCachedHouse(benchmark::State& state) {
  House h;
  auto path = (std::filesystem::temp_directory_path() / "gloom-bench-house.navmesh").string();
  uint64_t hash = NavMesh::inputHash(h.geometry, {});
  auto baked = NavMesh::bake(h.geometry, {});
  baked->save(path, hash);
  for (auto _ : state) {
    // What a scene load does: hash the scene's geometry, then read the file if it matches.
    auto m = NavMesh::load(path, NavMesh::inputHash(h.geometry, {}));
    if (!m) state.SkipWithError("cache did not load");
    benchmark::DoNotOptimize(m);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCachedHouse)->Unit(benchmark::kMillisecond);

void BM_HundredAgentsFrame(benchmark::State& state) {
  House h;
  auto& nav = NavigationSystem::of(h.world);
  std::mt19937 rng(11);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    auto& g = h.world.createObject("agent");
    Vec3 p;
    nav.samplePosition(randomPoint(rng), 3, &p);
    g.transform().setPosition(p);
    agents.push_back(&g.addComponent<NavAgent>());
  }
  nav.updateAgents(1.0f / 60.0f);
  for (NavAgent* a : agents) a->setDestination(randomPoint(rng));
  int n = 0;
  for (auto _ : state) {
    nav.updateAgents(1.0f / 60.0f);
    // Keep everyone walking: new errands for those that have arrived (checked now and then).
    if (++n % 60 == 0)
      for (NavAgent* a : agents)
        if (a->velocity().sqrLength() < 0.01f) a->setDestination(randomPoint(rng));
  }
}
BENCHMARK(BM_HundredAgentsFrame)->Unit(benchmark::kMicrosecond);

void BM_PathQuery(benchmark::State& state) {
  House h;
  auto mesh = NavMesh::bake(h.geometry, {});
  std::mt19937 rng(13);
  std::vector<std::pair<Vec3, Vec3>> pairs(256);
  for (auto& p : pairs) p = {randomPoint(rng), randomPoint(rng)};
  size_t i = 0;
  size_t corners = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i++ & 255];
    NavPath p = mesh->findPath(a, b);
    corners += p.corners.size();
    benchmark::DoNotOptimize(p);
  }
  state.counters["corners/path"] = static_cast<double>(corners) / state.iterations();
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
