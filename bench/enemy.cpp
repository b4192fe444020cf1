// Gloomling's cost per frame: its patrol, chase, animation and pose components, its navigation agent
// and its sight (the sphere volume and the ray every 0.4 s), with the player inside the sphere (hidden,
// so every test casts its ray and none turns into a chase). Targets: one Gloomling at most 30 us per
// frame, 100 Gloomlings in one scene at most 2 ms per frame. A frame of the same scene without any
// Gloomling is measured beside them: the difference is what Gloomling adds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

int layer(const char* n) { return eng::projectSettings().layerIndex(n); }

eng::GameObject& makePlayer(eng::World& w) {
  auto& p = w.createObject("Player");
  p.setTag("Player");
  p.setLayer(layer("Player"));
  p.addComponent<eng::CharacterMover>();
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
  explicit Scene(int count) {
    Constant::ResetToLaunchValues();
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
    // Settle: the mesh bake, the first frames, the patrols under way.
    for (int i = 0; i < 120; ++i) {
      AlertComponent::hidePlayer = true;
      world.step();
    }
  }
  void frame() {
    AlertComponent::hidePlayer = true;
    world.step();
  }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  Scene s(0);
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_OneGloomlingFrame(benchmark::State& state) {
  Scene s(1);
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_OneGloomlingFrame)->Unit(benchmark::kMicrosecond);

void BM_HundredGloomlingsFrame(benchmark::State& state) {
  Scene s(100);
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_HundredGloomlingsFrame)->Unit(benchmark::kMicrosecond);

// The sight ray alone, as the chase also calls it every 0.2 s.
void BM_SightRay(benchmark::State& state) {
  Scene s(1);
  LineOfSight* sight = s.world.findObjectOfType<LineOfSight>();
  eng::GameObject* player = s.world.findWithTag("Player");
  for (auto _ : state) benchmark::DoNotOptimize(sight->canSeePlayer(player));
}
BENCHMARK(BM_SightRay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
