// A prank level's cost per frame: Gloomling on his patrol with his sight, the dog on its circuit,
// two guards on theirs (each with a posed figure), and six prank and distraction spots live at once:
// two distraction spots on his way, a squeaky cushion beside it, a prank spot he walks through, music
// that has called him, the redirect list and the player's stop-and-look volume. Target: at most 60 us per
// frame. The same floor with the player alone is measured beside it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "enemy/alert_component.h"
#include "enemy/animation_controller.h"
#include "enemy/character_pose.h"
#include "enemy/distract_way_point.h"
#include "enemy/dog_controller.h"
#include "enemy/dog_pose.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/gloomling_pose.h"
#include "enemy/line_of_sight.h"
#include "enemy/neighbour_controller.h"
#include "enemy/npc_controller.h"
#include "enemy/play_music_and_distract.h"
#include "enemy/play_woophee_sound.h"
#include "enemy/redirect_neighbor.h"
#include "enemy/see_and_distract_enemy.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "enemy/way_point_movement_npc.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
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
#include "levels/prank_rat_reaction.h"

namespace {

// The index comes from the project settings by name, so the names passed here must match the
// layers defined there.
int layer(const char* n) { return eng::projectSettings().layerIndex(n); }

// Puts the object itself on the Trigger layer and gives it a box that detects overlap without
// blocking. The centre is 1 above the origin, so the 2-high boxes used here reach from the floor
// to 2. The on flag decides whether the box starts enabled: stop() passes false, while the
// distraction and rat spots pass true.
eng::BoxCollider& volume(eng::GameObject& o, eng::Vec3 size, bool on) {
  o.setLayer(layer("Trigger"));
  auto& box = o.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  box.center = {0, 1, 0};
  box.size = size;
  box.setEnabled(on);
  return box;
}

// Builds a stop for either kind of route, so W needs a waitTime field. The returned reference
// points at a component held by an object in the world, so it must not be used after the world is
// gone.
template <class W>
W& stop(eng::World& w, const std::string& name, eng::Vec3 at, float wait) {
  auto& o = w.createObject(name);
  o.setTag("WayPoint");
  o.transform().setPosition(at);
  volume(o, {1.2f, 2, 1.2f}, false);
  auto& wp = o.addComponent<W>();
  wp.waitTime = wait;
  return wp;
}

// The body that Gloomling, the dog and the guards share. The capsule is 1.2 high and centred at
// 0.6, so its foot is at the object's origin, and its radius equals the agent's. Only the tag is
// set here; a caller that needs a layer sets it afterwards.
eng::GameObject& walker(eng::World& w, const char* name, const char* tag, eng::Vec3 at, const char* controller) {
  auto& o = w.createObject(name);
  o.setTag(tag);
  o.transform().setPosition(at);
  auto& agent = o.addComponent<eng::NavAgent>();
  agent.radius = 0.3f;
  auto& body = o.addComponent<eng::CapsuleCollider>();
  body.center = {0, 0.6f, 0};
  body.radius = 0.3f;
  body.height = 1.2f;
  o.addComponent<eng::Animator>().setController(controller);
  return o;
}

// A figure rig: a look with four limbs under `model`.
eng::GameObject& figure(eng::World& w, eng::GameObject& owner, std::initializer_list<const char*> parts) {
  auto& model = w.createObject("Model", &owner.transform());
  auto& look = w.createObject("Body", &model.transform());
  for (const char* p : parts) w.createObject(p, &look.transform());
  return model;
}

// The log capture is declared before the world, so it is already in place while the world is built
// and is still there while the world is destroyed.
struct Scene {
  eng::LogCapture log;
  eng::World world;
  explicit Scene(bool full) {
    // Constant holds static state that outlives a Scene, so it is reset before the level is
    // chosen. Otherwise the second benchmark would start with what the first one left behind.
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 14;
    eng::PhysicsSystem::of(world);
    eng::NavigationSystem::of(world);
    auto& floor = world.createObject("Floor");
    // The floor is 1 thick and centred at -0.5, so its top is at height 0, where the characters
    // and spots are placed. It runs from -20 to 20 on both axes.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {40, 1, 40};
    floor.addComponent<eng::NavMeshStatic>();
    eng::GameObject* player = nullptr;
    {
      // The batch covers creation and wiring. Its scope closes before the frames below, so the
      // world is first stepped with the references between components already set.
      eng::World::Batch batch(world);
      player = &world.createObject("Player");
      player->setTag("Player");
      player->setLayer(layer("Player"));
      player->transform().setPosition({0, 0, -12});
      player->addComponent<eng::CharacterMover>();
      if (full) build(*player);
    }
    // These 120 frames run in the constructor, outside the timed loop, so starting up and setting
    // off are not part of the measurement.
    for (int i = 0; i < 120; ++i) frame();
  }

  // Called only for the full scene and inside the constructor's batch. Components are added first
  // and then pointed at each other, since several of them refer both ways. The player is needed
  // because the stop-and-look volume hangs below it.
  void build(eng::GameObject& player) {
    // Gloomling, wired as the gameplay scene wires him.
    auto& g = walker(world, "Neighbor", "Enemy", {0, 0, 0}, "gloomling");
    g.setLayer(layer("Enemy"));
    auto& patrol = g.addComponent<WayPointMovement>();
    auto& chase = g.addComponent<NeighbourController>();
    auto& anim = g.addComponent<EnemyAnimationController>();
    auto& pose = g.addComponent<GloomlingPose>();
    auto& model = figure(world, g, {"ArmL", "ArmR", "LegL", "LegR"});
    auto& eye = world.createObject("Eye", &g.transform());
    // The eye is at 1.35, above the capsule's top at 1.2, so a ray from it starts outside his own
    // body.
    eye.transform().setLocalPosition({0, 1.35f, 0.2f});
    auto& sightObject = world.createObject("Sight", &g.transform());
    sightObject.setLayer(layer("Trigger"));
    auto& sphere = sightObject.addComponent<eng::SphereCollider>();
    sphere.isTrigger = true;
    // At the middle of the z -6 side of his square he is 6 units from the player at z -12, which
    // is exactly this radius. The player is therefore at the rim of his sight there and outside it
    // at the corners, about 8.5 away.
    sphere.radius = 6;
    auto& sight = sightObject.addComponent<LineOfSight>();
    // One alert component is shared by the sight, the chase and the animation, and it points back
    // at the chase. All four links must name the same objects, or they would act on different
    // alert states.
    auto& alert = world.createObject("alert", &g.transform()).addComponent<AlertComponent>();
    patrol.Obj = &model;
    chase.myLineOfSight = &sight;
    chase.NavAgent = g.getComponent<eng::NavAgent>();
    chase.alert = &alert;
    anim.animatorController = g.getComponent<eng::Animator>();
    anim.Neighbor = &patrol;
    anim.Obj = &model;
    anim.alerComp = &alert;
    pose.animator = g.getComponent<eng::Animator>();
    pose.model = &model;
    sight.pointForRaycast = &eye;
    sight.alertComp = &alert;
    alert.NController = &chase;
    // A square with sides of 12. The two distraction spots are at the middle of its x -6 and x 6
    // sides, and the rat spot is at the middle of its z -6 side, so the round leads through all
    // three.
    const eng::Vec3 corners[] = {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}};
    for (int i = 0; i < 4; ++i)
      patrol.wayPointsData.emplace_back(stop<WayPoint>(world, "WP" + std::to_string(i), corners[i], 0.5f));
    // The list refers to the way point components, so speed and animation set through it reach the
    // stops themselves.
    for (auto& wp : patrol.wayPointsData) {
      wp->navAgentSpeed = 1.5f;
      wp->animationToReachWaypoint = Enemy_States::Walk;
    }
    patrol.isSelfInit = true;

    // The dog on its loop.
    auto& d = walker(world, "Dog", "Dog", {-10, 0, 10}, "dog");
    auto& dog = d.addComponent<DogController>();
    dog.isLoop = true;
    for (int i = 0; i < 4; ++i) {
      // The low bit of i moves the stop 5 along x and the next bit moves it -5 along z. This gives
      // (-10, 10), (-5, 10), (-10, 5) and (-5, 5), so in list order straight legs of 5 alternate
      // with diagonals of about 7. The first stop is where the dog starts.
      WayPoint& wp = stop<WayPoint>(world, "DogStop" + std::to_string(i),
                                    eng::Vec3{-10, 0, 10} + eng::Vec3{i % 2 ? 5.0f : 0.0f, 0, i / 2 ? -5.0f : 0.0f}, 0.5f);
      wp.navAgentSpeed = 1.4f;
      wp.animationToReachWaypoint = Enemy_States::Walk;
      dog.wayPointsData.emplace_back(wp);
    }
    auto& dogPose = d.addComponent<DogPose>();
    dogPose.animator = d.getComponent<eng::Animator>();
    dogPose.model = &figure(world, d, {"Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"});

    // Two guards.
    for (int k = 0; k < 2; ++k) {
      const float x = k ? 12.0f : -12.0f;
      auto& o = walker(world, k ? "Guard1" : "Guard0", "NPC", {x, 0, -8}, "character");
      o.addComponent<Animation_Controller>().animatorController = o.getComponent<eng::Animator>();
      auto& route = o.addComponent<WayPointMovementNPC>();
      for (int i = 0; i < 3; ++i) {
        // Each guard has a straight line of stops at z -8, -2 and 4, the first being where he is
        // created. The name joins k and i, as in GuardStop12, so the six names differ.
        WayPointNPC& wp = stop<WayPointNPC>(world, "GuardStop" + std::to_string(k) + std::to_string(i),
                                            {x, 0, -8.0f + 6.0f * static_cast<float>(i)}, 0.5f);
        wp.Navmesh_speed = 1.5f;
        route.wayPointsData.emplace_back(wp);
      }
      o.addComponent<NPC_Controller>();
      auto& p = o.addComponent<CharacterPose>();
      p.animator = o.getComponent<eng::Animator>();
      p.model = &figure(world, o, {"ArmL", "ArmR", "LegL", "LegR"});
    }

    // Six spots. Two distraction spots on his round, the cushion beside it, a prank spot he walks
    // through (it never redirects), the music (switched off) and the redirect list waiting.
    for (int i = 0; i < 2; ++i) {
      auto& o = world.createObject("DistractSpot" + std::to_string(i));
      o.transform().setPosition({i ? 6.0f : -6.0f, 0, 0});
      // Unlike the volumes made by stop(), this one is enabled from the start, so it is live when
      // he reaches it.
      volume(o, {1.2f, 2, 1.2f}, true);
      o.addComponent<DistractWayPoint>().waitTime = 2;
    }
    auto& cushion = world.createObject("Cushion");
    cushion.transform().setPosition({10, 0, 0});  // beside his round: a scare would end it
    cushion.setLayer(layer("Trigger"));
    auto& cs = cushion.addComponent<eng::SphereCollider>();
    cs.isTrigger = true;
    // The sphere spans x 9.5 to 10.5, which leaves 3.5 units to the nearest side of his square at
    // x 6.
    cs.radius = 0.5f;
    world.createObject("Squeak", &cushion.transform()).addComponent<eng::SoundSource>();
    cushion.addComponent<PlayWoopheeSound>();
    auto& rat = world.createObject("RatSpot");
    rat.setTag("WayPoint");
    rat.transform().setPosition({0, 0, -6});
    volume(rat, {1.4f, 2, 1.4f}, true);
    rat.addComponent<WayPoint>();
    rat.addComponent<RatReaction>().disableRedirection = true;
    auto& music = world.createObject("Radio");
    // Switched off before its components are added, so they go onto an inactive object. The stop
    // it refers to is a separate object and stays active.
    music.setActive(false);
    // One stop serves both the radio and the redirect list. At (15, 15) it is off the patrol
    // square but still on the floor, which ends at 20.
    auto& far = stop<WayPoint>(world, "RadioSpot", {15, 0, 15}, 1);
    music.addComponent<eng::SoundSource>();
    music.addComponent<PlayMusicAndDistract>().distractedWayPoints = &far;
    auto& redirect = world.createObject("Redirect");
    auto& r = redirect.addComponent<RedirectNeighbor>();
    r.RedirectPositions = {&far};
    r.StartRedirectTime = 1e9f;
    auto& watch = world.createObject("SeeAndDistract", &player.transform());
    watch.setLayer(layer("Trigger"));
    auto& ws = watch.addComponent<eng::SphereCollider>();
    ws.isTrigger = true;
    // Around the player at z -12 this reaches to z -4. It covers the z -6 side of the patrol for x
    // between about -5.3 and 5.3, so he passes in and out of it on his round.
    ws.radius = 8;
    watch.addComponent<SeeAndDistractEnemy>();
  }

  void frame() {
    // The flag is static, so it is set again before every step; a change made during one frame
    // cannot carry into the next. Warm-up and timed frames both come through here.
    AlertComponent::hidePlayer = true;
    world.step();
  }
};

// The baseline: same floor, player and warm-up, but without build(). Subtracting it from the prank
// level's time leaves the cost of the characters and spots.
void BM_PlayerAloneFrame(benchmark::State& state) {
  Scene s(false);
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_PlayerAloneFrame)->Unit(benchmark::kMicrosecond);

void BM_PrankLevelFrame(benchmark::State& state) {
  Scene s(true);
  for (auto _ : state) s.frame();
  // A scene standing still would measure nothing: everyone must be under way.
  const auto* dog = s.world.find("Dog")->getComponent<DogController>();
  const auto* guard = s.world.find("Guard0")->getComponent<WayPointMovementNPC>();
  const auto* patrol = s.world.find("Neighbor")->getComponent<WayPointMovement>();
  // A negative index here means that no stop was ever chosen. The lookups above go by name and are
  // used without a null check, so renaming an object in build() means renaming it here too.
  if (dog->nextLocation < 0 || guard->nextLocation < 0 || patrol->nextLocation < 0)
    state.SkipWithError("the characters never set off");
  // The stop indices at the end of the run are reported beside the time, so a reader can see how
  // far the routes had got.
  state.counters["dogStop"] = dog->nextLocation;
  state.counters["gloomlingStop"] = patrol->nextLocation;
}
BENCHMARK(BM_PrankLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main for the whole benchmark program, so no other file linked into it may have this
// line.
BENCHMARK_MAIN();
