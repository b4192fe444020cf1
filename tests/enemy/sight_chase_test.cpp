// Sight, the alert, the chase and the capture: what Gloomling sees, when the chase is called off, how
// it ends in a capture or an escape.

#include "enemy_fixture.h"

namespace enemy_test {
namespace {

class SightTest : public EnemyTest {};

TEST_F(SightTest, RayReachesThePlayerOnlyThroughOpenings) {
  // Gloomling's eye is at (0, 1.35, 4.2) looking along +Z; the wall at z = 10 has a doorway at x in
  // [-1, 1]. The ray reaches 9 units and ignores every layer but "house" and "Player".
  struct Case {
    const char* what;
    eng::Vec3 playerAt;
    bool seen;
  };
  const Case cases[] = {
      {"in the open", {0, 0, 8}, true},
      {"through the doorway", {0, 0, 11.5f}, true},
      {"behind the wall", {4, 0, 11.5f}, false},
      {"beyond the ray's reach", {0, 0, 13.8f}, false},
      {"behind Gloomling", {0, 0, 0}, true},  // no angle test: the sphere decides where it looks
  };
  build({0, 0, 4});
  frames(2);
  for (const Case& c : cases) {
    teleportPlayer(c.playerAt);
    eng::PhysicsSystem::of(world).syncTransforms();
    EXPECT_EQ(sight->canSeePlayer(player), c.seen) << c.what;
  }
  EXPECT_FALSE(sight->canSeePlayer(nullptr));
  // Walls of other layers do not block.
  teleportPlayer({4, 0, 11.5f});
  eng::GameObject* east = world.find("WallEast");
  east->setLayer(layer("Props"));
  eng::PhysicsSystem::of(world).syncTransforms();
  EXPECT_TRUE(sight->canSeePlayer(player));
}

TEST_F(SightTest, HiddenPlayerIsNeverSeenUntilUnhidden) {
  build({0, 0, 0}, {0, 0, 5});
  frames(2);
  AlertComponent::hidePlayer = true;
  run(2);
  EXPECT_FALSE(chase->isAlert);
  EXPECT_FALSE(sight->canSeePlayer(player));
  AlertComponent::hidePlayer = false;
  EXPECT_TRUE(sight->canSeePlayer(player));
  // The player entered while hidden: the watch goes on and the next test sees them.
  EXPECT_TRUE(sight->targetInLineOFSight);
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 0.45f));
}

TEST_F(SightTest, PlayerUnhidingRightBesideGloomlingIsSeenAtTheNextTest) {
  // The eye point sits 0.2 m ahead of Gloomling and the player's body is 0.35 m in radius: at 0.3 and
  // 0.5 m the eye is inside the body, at 0.7 m the ray starts outside it.
  for (const float d : {0.3f, 0.5f, 0.7f}) {
    SCOPED_TRACE(d);
    fresh();
    build({0, 0, 0});
    frames(2);
    AlertComponent::hidePlayer = true;
    teleportPlayer({0, 0, d});
    run(1);
    EXPECT_FALSE(chase->isAlert) << "never seen while hidden";
    EXPECT_FALSE(sight->canSeePlayer(player));
    AlertComponent::hidePlayer = false;
    EXPECT_TRUE(sight->canSeePlayer(player));
    EXPECT_TRUE(runUntil([&] { return chase->isAlert; }, 0.45f));
  }
}

TEST_F(SightTest, EnteringTheSphereRaisesTheAlertAtTheFirstTest) {
  build({0, 0, 0});
  frames(2);
  teleportPlayer({0, 0, 5});
  const float t0 = world.time().time();
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
  EXPECT_NEAR(world.time().time() - t0, 0.4f, 0.06f);
  EXPECT_TRUE(logged("Line_OF_Sight:tag : Player - Name  Player---- Player"));
  EXPECT_FALSE(sight->targetInLineOFSight) << "a sighting ends the watch";
  EXPECT_TRUE(detectionSound->activeSelf());
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Scream));
  EXPECT_FLOAT_EQ(agent->speed, 0);
  EXPECT_FALSE(patrol->enabled()) << "the chase owns the agent";
}

// Writes down the trigger volumes it hears of.
class Heard : public eng::Component {
 public:
  std::vector<std::string> names;
  void onTriggerEnter(eng::Component& other) override { names.push_back(other.gameObject().name()); }
};

TEST_F(SightTest, SightLeavesOtherGloomlingsOutButStillSeesThePlayerAndTheRest) {
  // Another Gloomling's body (layer "Enemy") and a prop stand inside the sphere, which is centred at
  // (0, 1, 4): the sphere pairs with the prop but not the body, and still raises the alert.
  build({0, 0, 0});
  auto body = [&](const char* name, const char* layerName, eng::Vec3 at) -> Heard& {
    auto& o = world.createObject(name);
    o.setTag("Enemy");
    o.setLayer(layer(layerName));
    o.transform().setPosition(at);
    auto& capsule = o.addComponent<eng::CapsuleCollider>();
    capsule.center = {0, 0.75f, 0};
    capsule.radius = 0.3f;
    capsule.height = 1.5f;
    return o.addComponent<Heard>();
  };
  Heard& other = body("OtherGloomling", "Enemy", {1, 0, 4});
  Heard& prop = body("Prop", "Props", {-1, 0, 4});
  frames(2);
  EXPECT_EQ(other.names, std::vector<std::string>{});
  EXPECT_EQ(prop.names, std::vector<std::string>{"Sight"});
  teleportPlayer({0, 0, 5});
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
}

TEST_F(SightTest, PlayerBehindTheWallInsideTheSphereIsNotSeen) {
  build({0, 0, 6});
  frames(2);
  teleportPlayer({4, 0, 11});  // inside the sphere (centre (0, 1, 10), radius 5), behind the wall
  run(2);
  EXPECT_TRUE(sight->targetInLineOFSight);
  EXPECT_FALSE(chase->isAlert);
}

TEST_F(SightTest, FarAlertIsCalledOffOnTheNextFrameAndThePatrolRestarts) {
  build({0, 0, 0});
  addWayPoint({0, 0, -3});
  addWayPoint({3, 0, -3});
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  frames(1);
  patrol->nextLocation = 1;
  teleportPlayer({0, 0, 12});  // 12 from the alert object
  alert->Alert(player);
  EXPECT_TRUE(chase->isAlert);
  frames(1);
  EXPECT_FALSE(chase->isAlert);
  EXPECT_TRUE(logged("WRONG Calling"));
  EXPECT_TRUE(log.containsSubstring("distance:12"));
  EXPECT_TRUE(patrol->enabled());
  frames(2);
  EXPECT_EQ(patrol->nextLocation, 0) << "the patrol restarts from its first waypoint";
  // After the scream the chase routine still sets Run once before it ends.
  run(1.05f);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Run));
  run(0.25f);
  EXPECT_FALSE(chase->chasing());
}

TEST_F(SightTest, SuspendingDetectionWhileFarRestartsThePatrol) {
  build({0, 0, 0}, {0, 0, -20});
  addWayPoint({0, 0, 3});
  addWayPoint({3, 0, 3});
  frames(1);
  patrol->Init(path, 100, false, false, false, 1000);
  patrol->MoveToNextPosition();
  patrol->MoveToNextPosition();
  ASSERT_EQ(patrol->nextLocation, 1);
  alert->StopLookingForTarget();
  EXPECT_FALSE(detectionSound->activeSelf());
  frames(2);
  EXPECT_EQ(patrol->nextLocation, 0);
}

class ChaseTest : public EnemyTest {};

TEST_F(ChaseTest, CaptureAtOneAndAHalfFailsTheLevelWithTheLevelsAttack) {
  struct Case {
    int level;
    Enemy_States attack;
  };
  for (const Case c : {Case{2, Enemy_States::Kick}, Case{3, Enemy_States::Attack}, Case{8, Enemy_States::Attack}}) {
    SCOPED_TRACE(c.level);
    fresh();
    Constant::CurrLevel = c.level;
    build({0, 0, 0}, {0, 0, 4});
    auto& bg = world.createObject("Ambience");
    bg.setTag("BGsound");
    frames(2);
    ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
    run(0.9f);
    EXPECT_EQ(state(), static_cast<int>(Enemy_States::Scream)) << "screams for a second";
    ASSERT_TRUE(runUntil([&] { return !chase->isAlert; }, 6));
    EXPECT_LE(eng::Vec3::distance(gloomling->transform().position(), player->transform().position()), 1.6f);
    EXPECT_EQ(state(), static_cast<int>(c.attack));
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(legs->isActive);
    EXPECT_FALSE(bg.activeSelf());
    EXPECT_FALSE(detectionSound->activeSelf());
    EXPECT_FALSE(hud->ShowObjectivebtn->transform().parent()->gameObject().activeSelf());
    run(1.3f);
    EXPECT_TRUE(hud->hitOverlay->activeSelf());
    EXPECT_FALSE(failScreen->activeSelf());
    run(1.8f);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_EQ(eng::prefs().getInt("LevelFailed" + std::to_string(c.level), 0), 1);
  }
}

TEST_F(ChaseTest, CaptureAfterTheWinDoesNotFail) {
  build({0, 0, 0}, {0, 0, 4});
  frames(2);
  hud->ShowLevelWin();
  gloomling->setActive(true);  // a set-piece may keep Gloomling running after the win
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
  ASSERT_TRUE(runUntil([&] { return !chase->isAlert; }, 6));
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Attack));
  EXPECT_TRUE(agent->enabled());
  run(4);
  EXPECT_FALSE(failScreen->activeSelf());
  EXPECT_TRUE(winScreen->activeSelf());
}

TEST_F(ChaseTest, BrokenSightIsSoughtAtTheLastSeenSpotThenThePatrolRestarts) {
  build({0, 0, 4}, {0, 0, 10.5f});
  addWayPoint({0, 0, -2});
  addWayPoint({4, 0, -2});
  frames(1);
  patrol->Init(path, 100, false, false, false, 1000);
  patrol->nextLocation = 1;
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
  const eng::Vec3 seenAt = player->transform().position();
  frames(1);  // the alert's distance test (the player is near at the moment of the alert)
  teleportPlayer({-8, 0, 17});  // through the doorway and away, out of the ray's reach
  ASSERT_TRUE(runUntil([&] { return !chase->isAlert; }, 15));
  EXPECT_TRUE(logged("WRONG Calling"));
  EXPECT_LT(eng::Vec3::distance(gloomling->transform().position(), seenAt), 1.6f);
  EXPECT_FALSE(failScreen->activeSelf());
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk));
  frames(2);
  EXPECT_EQ(patrol->nextLocation, 0);
  EXPECT_FLOAT_EQ(agent->speed, path[0]->navAgentSpeed);
}

TEST_F(ChaseTest, HidingStopsTheSightNotTheCapture) {
  build({0, 0, 0}, {0, 0, 4});
  frames(2);
  ASSERT_TRUE(runUntil([&] { return chase->isAlert; }, 1));
  AlertComponent::hidePlayer = true;
  ASSERT_TRUE(runUntil([&] { return !chase->isAlert; }, 6));
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Attack));
}

TEST_F(ChaseTest, StunnedGloomlingNeverFailsTheLevel) {
  build({0, 0, 0}, {0, 0, 2});
  frames(2);
  chase->stunned = true;
  chase->onLevelFailed();
  run(4);
  EXPECT_TRUE(agent->enabled());
  EXPECT_FALSE(failScreen->activeSelf());
}

TEST_F(ChaseTest, LevelTimerFailureTurnsGloomlingToThePlayer) {
  build({0, 0, 0}, {5, 0, 0});
  frames(2);
  chase->onLevelFailed();
  EXPECT_NEAR(gloomling->transform().eulerAngles().y, 90, 1);
  run(3.05f);
  EXPECT_TRUE(failScreen->activeSelf());
}

}  // namespace
}  // namespace enemy_test
