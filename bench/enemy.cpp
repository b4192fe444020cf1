// Gloomling's cost per frame: its patrol, chase, animation and pose components, its navigation agent
// and its sight (the sphere volume and the ray every 0.4 s), with the player inside the sphere. The
// player's body here is a trigger volume, which sight volumes notice and rays pass through: every
// sight test casts its ray and none turns into a chase. Targets: one Gloomling at most 3 us per
// frame, 100 Gloomlings in one scene at most 200 us per frame in both windows. A frame of the same
// scene without any Gloomling is measured beside them: the difference is what Gloomling adds.
//
// The scene has a timeline (5 s after its first frame every Gloomling's encounter sends it to the
// player, and they converge on it over the next minute), so each benchmark measures a fixed window
// of frames of a freshly built scene after the same settle frames: the patrol alone, or the
// encounter's convergence. The rays, path searches and trigger events of the window are reported
// beside the time, so a faster build can be shown to do the same work. Time is per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "enemy/alert_component.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/gloomling_pose.h"
#include "enemy/line_of_sight.h"
#include "enemy/neighbour_controller.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "game/constant.h"

namespace {

using bench_support::iterations;

int layer(const char* n) { return eng::projectSettings().layerIndex(n); }

eng::GameObject& makePlayer(eng::World& w) {
  auto& p = w.createObject("Player");
  p.setTag("Player");
  p.setLayer(layer("Player"));
  auto& body = p.addComponent<eng::SphereCollider>();
  body.isTrigger = true;
  body.center = {0, 1, 0};
  body.radius = 0.3f;
  return p;
}

// One Gloomling patrolling four stops round `centre`, its sight sphere covering the centre.
void makeGloomling(eng::World& w, eng::Vec3 centre, int index) {
  eng::World::Batch batch(w);
  auto& g = w.createObject("Neighbor" + std::to_string(index));
  g.setTag("Enemy");
  g.setLayer(layer("Enemy"));
  g.transform().setPosition(centre + eng::Vec3{0, 0, -2});
  auto& agent = g.addComponent<eng::NavAgent>();
  agent.radius = 0.3f;
  auto& body = g.addComponent<eng::CapsuleCollider>();
  body.center = {0, 0.75f, 0};
  body.radius = 0.3f;
  body.height = 1.5f;
  auto& animator = g.addComponent<eng::Animator>();
  animator.setController("gloomling");
  auto& patrol = g.addComponent<WayPointMovement>();
  auto& chase = g.addComponent<NeighbourController>();
  auto& anim = g.addComponent<EnemyAnimationController>();
  auto& pose = g.addComponent<GloomlingPose>();
  auto& model = w.createObject("Obj", &g.transform());
  auto& look = w.createObject("SimpleMode", &model.transform());
  for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) w.createObject(limb, &look.transform());
  auto& eye = w.createObject("Eye", &g.transform());
  eye.transform().setLocalPosition({0, 1.35f, 0.2f});
  auto& sightObject = w.createObject("Sight", &g.transform());
  sightObject.setLayer(layer("Trigger"));
  auto& sphere = sightObject.addComponent<eng::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 6;
  auto& sight = sightObject.addComponent<LineOfSight>();
  auto& alertObject = w.createObject("alert", &g.transform());
  auto& alert = alertObject.addComponent<AlertComponent>();
  patrol.Obj = &model;
  patrol.SimpleMode = &look;
  chase.myLineOfSight = &sight;
  chase.NavAgent = &agent;
  chase.alert = &alert;
  anim.animatorController = &animator;
  anim.Neighbor = &patrol;
  anim.Obj = &model;
  anim.alerComp = &alert;
  pose.animator = &animator;
  pose.model = &model;
  sight.pointForRaycast = &eye;
  sight.alertComp = &alert;
  alert.NController = &chase;
  const eng::Vec3 corners[] = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
  for (int i = 0; i < 4; ++i) {
    auto& o = w.createObject("WP" + std::to_string(index) + "_" + std::to_string(i));
    o.setTag("WayPoint");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition(centre + corners[i]);
    auto& wp = o.addComponent<WayPoint>();
    wp.waitTime = 0.5f;
    wp.navAgentSpeed = 1.5f;
    wp.animationToReachWaypoint = Enemy_States::Walk;
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1.2f, 2, 1.2f};
    box.setEnabled(false);
    patrol.wayPointsData.emplace_back(wp);
  }
  patrol.isSelfInit = true;
}

// A floor `side` units wide with `count` Gloomlings on a grid; the player stands amid the first.
struct Scene {
  eng::LogCapture log;
  eng::World world;
  explicit Scene(int count, int settleFrames) {
    Constant::ResetToLaunchValues();
    AlertComponent::hidePlayer = false;
    eng::random().setSeed(7);
    eng::PhysicsSystem::of(world);
    eng::NavigationSystem::of(world);
    const int perRow = 10;
    const float spacing = 8;
    auto& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {perRow * spacing + 10, 1, perRow * spacing + 10};
    floor.addComponent<eng::NavMeshStatic>();
    auto& player = makePlayer(world);
    const float origin = -(perRow - 1) * spacing / 2;
    for (int i = 0; i < count; ++i)
      makeGloomling(world, {origin + (i % perRow) * spacing, 0, origin + static_cast<float>(i / perRow) * spacing}, i);
    player.transform().setPosition({origin, 0, origin});
    for (int i = 0; i < settleFrames; ++i) frame();
  }
  void frame() { world.step(); }
  struct Work {
    uint64_t rays = 0, paths = 0, triggerEvents = 0;
  };
  size_t triggerPairs() { return eng::PhysicsSystem::of(world).triggerPairCount(); }
  Work work() {
    auto& physics = eng::PhysicsSystem::of(world);
    return {physics.raysCast(), eng::NavigationSystem::of(world).pathSearches(), physics.triggerEventsDelivered()};
  }
};

// The patrol window follows the mesh bake and the first frames, with the patrols under way, and ends
// before the encounter falls due (5 s). The convergence window is the minute after it, when the
// Gloomlings from the whole floor arrive round the player: the busiest stretch of the timeline.
struct Window {
  int settle, frames;
};
constexpr Window kPatrol{120, 120};
constexpr Window kConverge{3600, 600};

// The timed frames, in a function of their own so that a profiler can collect the window alone
// (callgrind --collect-atstart=no --toggle-collect='*runWindowFrames*').
__attribute__((noinline)) void runWindowFrames(Scene& s, int n) {
  for (int i = 0; i < n; ++i) s.frame();
}

// Builds the scene for every iteration (untimed), then times the window's frames after its settle.
void measureWindow(benchmark::State& state, int count, Window window) {
  Scene::Work done;
  size_t pairs = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>(count, window.settle);
    const Scene::Work before = scene->work();
    const auto t0 = std::chrono::steady_clock::now();
    runWindowFrames(*scene, window.frames);
    const auto t1 = std::chrono::steady_clock::now();
    const Scene::Work after = scene->work();
    pairs = scene->triggerPairs();
    done = {after.rays - before.rays, after.paths - before.paths, after.triggerEvents - before.triggerEvents};
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / window.frames);
  }
  state.counters["frames"] = window.frames;
  state.counters["rays"] = static_cast<double>(done.rays);
  state.counters["paths"] = static_cast<double>(done.paths);
  state.counters["triggerEvents"] = static_cast<double>(done.triggerEvents);
  state.counters["overlapping"] = static_cast<double>(pairs);  // trigger pairs at the window's end
}

void BM_EmptySceneFrame(benchmark::State& state) { measureWindow(state, 0, kPatrol); }
BENCHMARK(BM_EmptySceneFrame)->UseManualTime()->Iterations(iterations(20))->Unit(benchmark::kMicrosecond);

void BM_OneGloomlingPatrol(benchmark::State& state) { measureWindow(state, 1, kPatrol); }
BENCHMARK(BM_OneGloomlingPatrol)->UseManualTime()->Iterations(iterations(20))->Unit(benchmark::kMicrosecond);

void BM_OneGloomlingConverge(benchmark::State& state) { measureWindow(state, 1, kConverge); }
BENCHMARK(BM_OneGloomlingConverge)->UseManualTime()->Iterations(iterations(5))->Unit(benchmark::kMicrosecond);

void BM_HundredGloomlingsPatrol(benchmark::State& state) { measureWindow(state, 100, kPatrol); }
BENCHMARK(BM_HundredGloomlingsPatrol)->UseManualTime()->Iterations(iterations(5))->Unit(benchmark::kMicrosecond);

void BM_HundredGloomlingsConverge(benchmark::State& state) { measureWindow(state, 100, kConverge); }
BENCHMARK(BM_HundredGloomlingsConverge)->UseManualTime()->Iterations(iterations(5))->Unit(benchmark::kMicrosecond);

// The sight ray alone, as the chase also calls it every 0.2 s.
void BM_SightRay(benchmark::State& state) {
  Scene s(1, kPatrol.settle);
  LineOfSight* sight = s.world.findObjectOfType<LineOfSight>();
  eng::GameObject* player = s.world.findWithTag("Player");
  for (auto _ : state) benchmark::DoNotOptimize(sight->canSeePlayer(player));
}
BENCHMARK(BM_SightRay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
