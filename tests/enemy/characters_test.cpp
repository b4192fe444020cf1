// The other characters: the dog's circuit and its lure, the walkers, the guards (their patrol, the
// call to the player, the stun), the walk to one place, the walking distance, and their figures'
// poses per state.

#include "enemy/animation_controller.h"
#include "enemy/change_dog_anim.h"
#include "enemy/character_pose.h"
#include "enemy/dog_controller.h"
#include "enemy/dog_pose.h"
#include "enemy/generic_way_point_movement.h"
#include "enemy/npc_controller.h"
#include "enemy/path_finder.h"
#include "enemy/redirect_dog.h"
#include "enemy/simple_movement.h"
#include "enemy/tractor_way_point_movement.h"
#include "enemy/way_point_movement_npc.h"
#include "enemy_fixture.h"

namespace enemy_test {
namespace {

// Builds small scenes of moving characters, lets the world run, and checks where they stand and
// which state they show. A scene begins with the fixture's build, or with fresh and then build
// when one test plays several cases; walker, stop, guardStop and guard then add bodies and places
// to it. Components are given their references while their object is inactive or inside a batch,
// so they start with everything in place. After that a test either waits for a condition with a
// time limit or runs a fixed time that lies just before or after an expected change.
class CharactersTest : public EnemyTest {
 protected:
  // Gives the object an agent and a capsule standing on the floor: centre 0.5 and height 1 span y
  // from 0 to 1. With an acceleration of 100 the agent reaches its speed of 2 in about 0.02 s, so
  // walking times can be estimated as distance divided by two. The object comes back active; a
  // test that adds a component needing references must switch it off first or work in a batch.
  eng::GameObject& walker(const char* name, eng::Vec3 at, const char* tag = "Untagged") {
    auto& o = world.createObject(name);
    if (std::string(tag) != "Untagged") o.setTag(tag);
    o.setLayer(layer("Enemy"));
    o.transform().setPosition(at);
    auto& a = o.addComponent<eng::NavAgent>();
    a.speed = 2;
    a.acceleration = 100;
    a.angularSpeed = 720;
    auto& body = o.addComponent<eng::CapsuleCollider>();
    body.center = {0, 0.5f, 0};
    body.radius = 0.25f;
    body.height = 1.0f;
    return o;
  }
  // The trigger box reaches from the floor to y = 2 and half a metre to either side of the stop.
  // It starts disabled, and no test here switches it on by hand. The pose is what the visitor
  // shows on arrival, so a test can tell two stops apart by giving them different poses.
  WayPoint& stop(const char* name, eng::Vec3 at, float wait, Enemy_States pose = Enemy_States::IDLE) {
    auto& o = world.createObject(name);
    o.setTag("WayPoint");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition(at);
    auto& wp = o.addComponent<WayPoint>();
    wp.waitTime = wait;
    wp.navAgentSpeed = 2;
    wp.animationToReachWaypoint = Enemy_States::Walk;
    wp.animationToPlay = pose;
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1, 2, 1};
    box.setEnabled(false);
    return wp;
  }
  // Same volume as stop, but for the guards' own waypoint type, which takes its speed in
  // Navmesh_speed and is given no pose here.
  WayPointNPC& guardStop(const char* name, eng::Vec3 at, float wait) {
    auto& o = world.createObject(name);
    o.setTag("WayPoint");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition(at);
    auto& wp = o.addComponent<WayPointNPC>();
    wp.waitTime = wait;
    wp.Navmesh_speed = 2;
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1, 2, 1};
    box.setEnabled(false);
    return wp;
  }
  // A guard with its patrol and controller, posing through the character state machine.
  NPC_Controller& guard(const char* name, eng::Vec3 at, std::vector<eng::Ref<WayPointNPC>> stops,
                        const char* tag = "NPC") {
    // The batch covers the whole assembly, because animatorController and wayPointsData can be set
    // only after their components have been added. NPC_Controller goes on last, when the agent,
    // the animator and the route are already on the object.
    eng::World::Batch batch(world);
    auto& o = walker(name, at, tag);
    auto& anim = o.addComponent<eng::Animator>();
    anim.setController("character");
    o.addComponent<Animation_Controller>().animatorController = &anim;
    o.addComponent<WayPointMovementNPC>().wayPointsData = std::move(stops);
    return o.addComponent<NPC_Controller>();
  }
  // Compares the full 3D distance, height included, and excludes the limit itself.
  static bool near(const eng::GameObject& o, eng::Vec3 p, float d = 1.0f) {
    return eng::Vec3::distance(o.transform().position(), p) < d;
  }
};

TEST_F(CharactersTest, DogWithoutLoopStopsAtItsLastStopForGoodAndNeverTakesGloomlingsStops) {
  build({0, 0, 8}, {0, 0, -20});
  // Gloomling's one stop lies on the dog's way; the dog walks through its open volume.
  addWayPoint({0, 0, 0}, 100);
  auto& d = walker("Dog", {-4, 0, 0}, "Dog");
  auto& anim = d.addComponent<eng::Animator>();
  anim.setController("dog");
  // Off until the animator and both stops are assigned, so the controller does not start with an
  // empty circuit.
  d.setActive(false);
  auto& dog = d.addComponent<DogController>();
  dog.dogAnimator = &anim;
  WayPoint& a = stop("DogStop0", {4, 0, 0}, 1, Enemy_States::IDLE);
  // The last stop's Run pose differs from the first stop's IDLE and from walking, so seeing it in
  // the animator proves arrival at this stop.
  WayPoint& b = stop("DogStop1", {4, 0, -4}, 1, Enemy_States::Run);
  dog.wayPointsData = {&a, &b};
  frames(1);
  // Gloomling's patrol begins before the dog wakes, so his stop at the origin is already in use
  // when the dog crosses it on its way from x = -4 to x = 4.
  patrol->Init(path, 0, true, false, false, 1000);
  d.setActive(true);
  frames(2);
  EXPECT_EQ(anim.getInt("State"), 1) << "walking to the first stop";
  // The index moves on after 8 m at speed 2 and a wait of 1 s, about 5 s in all, so 15 s is a
  // generous limit.
  ASSERT_TRUE(runUntil([&] { return dog.nextLocation == 1; }, 15));
  ASSERT_TRUE(runUntil([&] { return anim.getInt("State") == static_cast<int>(Enemy_States::Run); }, 10));
  EXPECT_TRUE(near(d, b.transform().position(), 1.2f));
  // Ten times the stop's wait: a dog that went round again would have left by now.
  run(10);
  EXPECT_EQ(dog.nextLocation, 1) << "no loop: the last stop is its place for good";
  EXPECT_TRUE(near(d, b.transform().position(), 1.2f));
  // Either sign will do, his arrival being recorded or his being close; the next check then
  // insists on the place. His wait of 100 s keeps him there meanwhile.
  EXPECT_TRUE(runUntil([&] { return patrol->currentLocation >= 0 || near(*gloomling, path[0]->transform().position()); }, 10));
  EXPECT_TRUE(near(*gloomling, path[0]->transform().position(), 1.2f)) << "Gloomling still reaches his own stop";
}

TEST_F(CharactersTest, LuredDogRunsToTheToyPlaysAndTakesUpItsCircuitAgain) {
  build();
  auto& d = walker("Dog", {-4, 0, 0}, "Dog");
  auto& anim = d.addComponent<eng::Animator>();
  anim.setController("dog");
  d.setActive(false);
  auto& dog = d.addComponent<DogController>();
  dog.dogAnimator = &anim;
  dog.isLoop = true;
  WayPoint& a = stop("DogStop0", {-4, 0, 4}, 2);
  WayPoint& b = stop("DogStop1", {-4, 0, -4}, 2);
  dog.wayPointsData = {&a, &b};
  d.setActive(true);
  // The first stop is 4 m away, about 2 s of walking, so the lure catches the dog between stops.
  run(1);
  auto& toy = world.createObject("ToyCat");
  toy.setActive(false);
  toy.setLayer(layer("Trigger"));
  toy.transform().setPosition({6, 0, 0});
  auto& box = toy.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  box.center = {0, 0.5f, 0};
  box.size = {1.2f, 1, 1.2f};
  toy.addComponent<ChangeDogAnim>();
  world.createObject("Spot", &toy.transform());
  auto& lureObject = world.createObject("Lure");
  lureObject.setActive(false);
  auto& lure = lureObject.addComponent<RedirectDog>();
  lure.toy = &toy;
  lure.dog = &d;
  lure.lureTime = 12;
  // Switching the lure on starts it within this call: the toy is active and the dog is running
  // before another frame passes.
  lureObject.setActive(true);
  EXPECT_TRUE(toy.activeSelf());
  // The animator's numbers match the order of the state names in the pose test below: 1 walks, 2
  // runs, 3 plays.
  EXPECT_EQ(anim.getInt("State"), 2) << "runs for the toy";
  ASSERT_TRUE(runUntil([&] { return anim.getInt("State") == 3; }, 8)) << "plays with it";
  EXPECT_TRUE(near(d, {6, 0, 0}, 1.3f));
  // Longer than the 2 s wait of the circuit's stops, so a dog still obeying its circuit would have
  // gone.
  run(5);
  EXPECT_TRUE(near(d, {6, 0, 0}, 1.3f)) << "a finished pose does not call it away while lured";
  // With the 5 s before, this makes 12 s since the dog began to play, so the lure time of 12,
  // counted from the earlier start, has surely run out.
  run(7);
  EXPECT_EQ(anim.getInt("State"), 1) << "back on its circuit";
  // Either stop counts, since the test does not fix where the circuit is taken up.
  ASSERT_TRUE(runUntil([&] { return near(d, a.transform().position()) || near(d, b.transform().position()); }, 10));
}

TEST_F(CharactersTest, SelfStartingWalkerVisitsItsStopsInOrder) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    fresh();
    build();
    WayPoint* stops[] = {&stop("W0", {3, 0, 3}, 0.2f), &stop("W1", {-3, 0, 3}, 0.2f), &stop("W2", {-3, 0, -3}, 0.2f)};
    std::vector<int> visits;
    {
      // The walker is active from the start, so the batch stays open until isSelfInit, isLoop and
      // the stops are all set.
      eng::World::Batch batch(world);
      auto& o = walker("Walker", {3, 0, -3});
      auto& w = o.addComponent<SimpleMovement>();
      w.isSelfInit = true;
      w.isLoop = loop;
      for (WayPoint* s : stops) w.wayPointsData.emplace_back(*s);
    }
    // Looked up by name because the references made inside the batch's block end with it.
    auto* w = world.find("Walker")->getComponent<SimpleMovement>();
    // Samples the index after every frame and records it when it changes, so the list holds the
    // order of targets and not the time spent on them. With the loop, the fifth entry ends the
    // watch: 0, 1, 2, 0, 1. Without it, all 2400 frames pass, which shows that no fourth entry
    // follows the last stop.
    for (int i = 0; i < 40 * 60; ++i) {
      frames(1);
      if (visits.empty() || visits.back() != w->nextLocation) visits.push_back(w->nextLocation);
      if (visits.size() >= 5) break;
    }
    if (loop) EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
    else EXPECT_EQ(visits, (std::vector<int>{0, 1, 2}));
  }
}

TEST_F(CharactersTest, GuardWithOneStopWalksThereOnceAndStays) {
  build();
  WayPointNPC& only = guardStop("G0", {5, 0, 5}, 0.5f);
  NPC_Controller& g = guard("Guard", {-5, 0, 5}, {&only});
  // Just short of the one-second delay; -1 means that no stop has been chosen yet.
  run(0.9f);
  EXPECT_EQ(g.getComponent<WayPointMovementNPC>()->nextLocation, -1) << "starts after a second";
  ASSERT_TRUE(runUntil([&] { return near(g.gameObject(), only.transform().position()); }, 15));
  // Ten times the stop's wait of 0.5 s, so a guard that set off again would be noticed.
  run(5);
  EXPECT_EQ(g.getComponent<WayPointMovementNPC>()->nextLocation, 0);
  EXPECT_EQ(g.getComponent<Animation_Controller>()->Curr_State, ANIMATION_STATES::IDLE);
  EXPECT_TRUE(near(g.gameObject(), only.transform().position()));

  // A stop that is gone is named on the log; the guard stays put instead of failing.
  WayPointNPC& next = guardStop("G1", {-5, 0, -5}, 0.5f);
  auto* route = g.getComponent<WayPointMovementNPC>();
  route->wayPointsData.emplace_back(next);
  world.destroy(next.gameObject());
  // One frame lets the destruction go through, so the route finds an empty reference at that
  // entry.
  frames(1);
  // The index stands at 0, so the next position is entry 1, the one just destroyed, and the
  // message must name that index.
  route->MoveToNextPosition();
  EXPECT_TRUE(logged("Level 7: Guard (WayPointMovementNPC): wayPointsData[1] is gone; it stands where it is"));
}

TEST_F(CharactersTest, TappingTheCallerSendsEveryFreeGuardToThePlayer) {
  build({0, 0, 20}, {0, 0, -6});
  NPC_Controller& caller = guard("Penelope", {6, 0, 0}, {&guardStop("P0", {6, 0, 4}, 1)}, "Penelope");
  NPC_Controller& g1 = guard("Guard1", {-6, 0, 0}, {&guardStop("A0", {-6, 0, 4}, 1), &guardStop("A1", {-6, 0, -4}, 1)});
  NPC_Controller& g2 = guard("Guard2", {-8, 0, 6}, {&guardStop("B0", {-8, 0, 8}, 1)});
  NPC_Controller& g3 = guard("Guard3", {8, 0, 6}, {&guardStop("C0", {8, 0, 8}, 1)});
  run(2);
  // The stun of 100 s outlasts the whole test, which takes under 30 s, so this guard stays out of
  // the call to the end.
  g3.Stunned(100);
  g3.OnMouseDown();  // a stunned guard tapped does nothing
  EXPECT_FALSE(g3.getComponent<WayPointMovementNPC>()->isDistracted);
  caller.OnMouseDown();
  // A copy of the player's place at the moment of the tap; the guards are measured against it from
  // here on.
  const eng::Vec3 at = player->transform().position();
  // No frame has run since the tap: the call reaches the guards inside OnMouseDown itself.
  for (NPC_Controller* g : {&g1, &g2}) {
    EXPECT_TRUE(g->getComponent<WayPointMovementNPC>()->isDistracted) << g->gameObject().name();
    EXPECT_EQ(g->getComponent<Animation_Controller>()->Curr_State, ANIMATION_STATES::WALK);
  }
  EXPECT_FALSE(g3.getComponent<WayPointMovementNPC>()->isDistracted) << "stunned guards are not called";
  ASSERT_TRUE(runUntil([&] { return near(g1.gameObject(), at, 1.5f) && near(g2.gameObject(), at, 1.5f); }, 20));
  run(5);
  EXPECT_TRUE(near(g1.gameObject(), at, 1.5f)) << "called guards stay until their patrol restarts";
  g1.getComponent<WayPointMovementNPC>()->redowayPointsMovementWithWait(0.5f);
  EXPECT_TRUE(logged("Value to time is 0.5"));
  // Half a second of waiting leaves half a second of walking, about 1 m at speed 2.
  run(1);
  // After so short a walk the guard may still be within 1.5 m of the player, so a speed other than
  // zero also counts as having set off.
  EXPECT_FALSE(near(g1.gameObject(), at, 1.5f) && g1.NavAgent->speed == 0) << "walking its patrol again";
}

TEST_F(CharactersTest, GuardLosesATargetBeyondItsRangeAndStunWearsOff) {
  build({0, 0, 20}, {0, 0, -6});
  NPC_Controller& g = guard("Guard", {0, 0, 4}, {&guardStop("A0", {4, 0, 4}, 1), &guardStop("A1", {-4, 0, 4}, 1)});
  g.escapeRange = 6;
  run(1.5f);
  g.Alert(player);
  EXPECT_TRUE(g.isAlert);
  EXPECT_FALSE(g.getComponent<WayPointMovementNPC>()->enabled());
  EXPECT_EQ(g.getComponent<Animation_Controller>()->Curr_State, ANIMATION_STATES::RUN);
  // No frame runs between the alert and this move, so the following frames find the player about
  // 29 m away against a range of 6.
  teleportPlayer({0, 0, -25});
  ASSERT_TRUE(runUntil([&] { return !g.isAlert; }, 3)) << "too far: the guard gives up";
  EXPECT_TRUE(g.getComponent<WayPointMovementNPC>()->enabled());
  run(3);
  EXPECT_EQ(g.getComponent<Animation_Controller>()->Curr_State, ANIMATION_STATES::WALK) << "patrolling after 2 s";

  // Recovery comes in two steps. At 2.1 s the animation state is back while the stunned flag still
  // holds; by 6.1 s the flag is cleared and the agent has its speed of 2 again. Code that asks
  // whether a guard is free must therefore look at the flag and not at the animation.
  g.Stunned(2);
  EXPECT_TRUE(g.stunned);
  EXPECT_EQ(g.NavAgent->speed, 0);
  g.Alert(player);
  EXPECT_FALSE(g.isAlert) << "a stunned guard cannot be alerted";
  run(2.1f);
  EXPECT_EQ(g.getComponent<Animation_Controller>()->Curr_State, ANIMATION_STATES::WALK) << "state back first";
  EXPECT_TRUE(g.stunned);
  run(4.0f);
  EXPECT_FALSE(g.stunned);
  EXPECT_EQ(g.NavAgent->speed, 2) << "then the speed";
  EXPECT_TRUE(logged("WALK and WALK"));
}

TEST_F(CharactersTest, TractorActsOnceOnArrivalAndEndsItsCinematic) {
  build();
  auto& o = walker("Tractor", {-6, 0, -5});
  // Kept off while its references are filled in; switching it on starts the drive and hides the
  // HUD.
  o.setActive(false);
  auto& goal = world.createObject("Goal");
  goal.transform().setPosition({6, 0, -5});
  auto& dad = world.createObject("Dad");
  dad.setActive(false);
  auto& parts = world.createObject("LevelParts");
  parts.setActive(false);
  auto& cinematic = world.createObject("Cinematic");
  auto& w = o.addComponent<TractorWayPointMovement>();
  w.navAgent = o.getComponent<eng::NavAgent>();
  w.destination = &goal.transform();
  w.myDad = &dad;
  w.LevelParts = &parts;
  w.Cinematic = &cinematic;
  o.setActive(true);
  // In 2 s the tractor covers at most 4 of its 12 m, so it is still well outside the three metres
  // at which it acts.
  run(2);
  EXPECT_FALSE(hud->HUDITems->activeSelf()) << "the HUD steps aside for the drive";
  EXPECT_FALSE(dad.activeSelf());
  ASSERT_TRUE(runUntil([&] { return dad.activeSelf(); }, 10));
  EXPECT_GT(eng::Vec3::distance(o.transform().position(), goal.transform().position()), 2.0f)
      << "acts within three metres, before it stops";
  // The closing steps follow on a timer after the arrival: by 6.1 s the level's parts are on, the
  // cinematic is off and the HUD is back.
  run(6.1f);
  EXPECT_TRUE(parts.activeSelf());
  EXPECT_FALSE(cinematic.activeSelf());
  EXPECT_TRUE(hud->HUDITems->activeSelf());
  dad.setActive(false);
  // Switching off and on starts the component again with the tractor already near its goal, the
  // case in which it could act a second time.
  o.setActive(false);
  o.setActive(true);
  run(5);
  EXPECT_FALSE(dad.activeSelf()) << "once for good";
}

TEST_F(CharactersTest, WalkingDistanceFollowsTheMeshAroundTheWall) {
  build();
  frames(1);
  auto& from = world.createObject("From");
  from.transform().setPosition({5, 0, 8});
  auto& to = world.createObject("To");
  to.transform().setPosition({5, 0, 12});
  auto& finder = world.createObject("Finder").addComponent<PathFinder>();
  finder.origin = &from.transform();
  finder.target = &to.transform();
  // Through the doorway at x in [-1, 1]: well over the straight 4 m.
  const float d = finder.getWalkAbleDistance();
  // Going from x = 5 to the doorway's edge at x = 1 and back costs 8 m sideways alone. The upper
  // bound rejects a route that wanders further than the doorway requires.
  EXPECT_GT(d, 10.0f);
  EXPECT_LT(d, 14.0f);
  EXPECT_FLOAT_EQ(finder.dist, d);
  to.transform().setPosition({500, 0, 500});  // off the mesh: no path
  EXPECT_EQ(finder.getWalkAbleDistance(), 0);
  finder.target = {};
  // A missing target gives the same 0 as an unreachable one, so callers cannot read 0 as having
  // arrived.
  EXPECT_EQ(finder.getWalkAbleDistance(), 0);
}

TEST_F(CharactersTest, EachStateHasAPoseOfItsOwn) {
  const char* dogStates[] = {"Sit", "Walk", "Run", "Play"};
  std::vector<std::vector<float>> seen;
  for (const char* s : dogStates) {
    const DogPose::Pose p = DogPose::poseFor(s, 0.3f);
    // The six values are compared as one list, so a difference in a single joint is enough to make
    // two states distinct.
    const std::vector<float> v{p.legFL, p.legFR, p.legBL, p.legBR, p.pitch, p.tailUp};
    for (const auto& other : seen) EXPECT_NE(v, other) << s;
    seen.push_back(v);
  }
  const DogPose::Pose sit = DogPose::poseFor("Sit", 0), play = DogPose::poseFor("Play", 0);
  EXPECT_GT(sit.legBL, 60) << "sits on folded back legs";
  EXPECT_GT(sit.pitch, 0) << "chest up";
  EXPECT_LT(play.pitch, 0) << "the play bow: chest down";
  const DogPose::Pose trot = DogPose::poseFor("Walk", 0.175f);
  EXPECT_FLOAT_EQ(trot.legFL, trot.legBR) << "a trot moves diagonal pairs together";
  EXPECT_FLOAT_EQ(trot.legFL, -trot.legFR);
  const DogPose::Pose gallop = DogPose::poseFor("Run", 0.1f);
  EXPECT_FLOAT_EQ(gallop.legFL, gallop.legFR) << "a gallop moves the front pair together";

  // Sitting is measured against the standing pose at the same time, so the check holds whatever
  // height the figure stands at.
  const auto sitWork = CharacterPose::characterPoseFor("SIT_WORK", 0);
  const auto stand = CharacterPose::characterPoseFor("IDLE", 0);
  const auto flower = CharacterPose::characterPoseFor("Take_Flower", 0);
  EXPECT_GT(sitWork.legL, 80);
  EXPECT_LT(sitWork.lift, stand.lift);
  EXPECT_GT(flower.armR, 60);
  EXPECT_EQ(flower.armL, 0) << "one hand holds out the flower";
}

}  // namespace
}  // namespace enemy_test
