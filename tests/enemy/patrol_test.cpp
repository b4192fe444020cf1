// The patrol: its order, the walk and the pose at each stop, distractions, the encounter timer and
// redirection.

#include "enemy_fixture.h"
#include "game/level_data.h"

namespace enemy_test {
namespace {

// Checks the patrol by building a small world, adding way points, running a frame and then calling
// Init, which later steps rely on. Tests of the order pass a start delay of 100 and make the moves
// by hand, so nothing but the test advances the patrol. Tests of the walk use a short delay and
// let simulated time run until a stop's trigger volume goes off, which marks arrival. Nearly all
// of them read nextLocation, the index of the current target, which is -1 before the first move.
class PatrolTest : public EnemyTest {
 protected:
  // The targets of the first `moves` moves, made one after another without walking.
  std::vector<int> targets(int moves) {
    std::vector<int> out;
    for (int i = 0; i < moves; ++i) {
      // The move picks its target within the call, so nextLocation can be read at once, without
      // running a frame.
      patrol->MoveToNextPosition();
      out.push_back(patrol->nextLocation);
    }
    return out;
  }
};

TEST_F(PatrolTest, OrderWrapsAroundWhateverTheLoopFlag) {
  struct Case {
    bool loop, random;
    int stops;
    std::vector<int> want;
  };
  // Seven moves over three stops wrap twice: 0 follows 2 with the loop flag off as well as on.
  // With a single stop, the random order has only 0 to pick.
  const Case cases[] = {
      {false, false, 3, {0, 1, 2, 0, 1, 2, 0}},
      {true, false, 3, {0, 1, 2, 0, 1, 2, 0}},
      {false, true, 1, {0, 0, 0, 0}},
  };
  build();
  for (int i = 0; i < 3; ++i) addWayPoint({static_cast<float>(i) * 3, 0, 5});
  frames(1);
  for (const Case& c : cases) {
    std::vector<eng::Ref<WayPoint>> stops(path.begin(), path.begin() + c.stops);
    // Calling Init again restarts the order, so each case begins at 0 whatever index the case
    // before it ended on.
    patrol->Init(stops, 100, c.loop, c.random, true, 1000);
    EXPECT_EQ(targets(static_cast<int>(c.want.size())), c.want) << "loop " << c.loop << " random " << c.random;
  }
}

TEST_F(PatrolTest, RandomOrderStaysInsideTheList) {
  build();
  for (int i = 0; i < 4; ++i) addWayPoint({static_cast<float>(i) * 3, 0, 5});
  frames(1);
  patrol->Init(path, 100, false, true, true, 1000);
  std::vector<int> seen(4, 0);
  // With even draws, the chance that 200 moves miss a given one of four stops is 0.75 to the power
  // 200, far too small to make the test flaky.
  for (int t : targets(200)) {
    // These are ASSERTs because t indexes seen below: a bad value has to end the test before it
    // writes outside the vector.
    ASSERT_GE(t, 0);
    ASSERT_LT(t, 4);
    ++seen[static_cast<size_t>(t)];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(PatrolTest, WalksToEachStopPosesThereAndMovesOnAfterItsWait) {
  build({0, 0, 0});
  WayPoint& a = addWayPoint({0, 0, 4}, 2, Enemy_States::Dancing, 90);
  WayPoint& b = addWayPoint({4, 0, 4}, 1, Enemy_States::BrushingTeeth);
  b.playerDetection = Enemy_States_Detection::notDetect;
  std::vector<int> started;
  frames(1);
  patrol->OnMoveStart.add([&] { started.push_back(patrol->nextLocation); });
  patrol->Init(path, 0.5f, true, false, false, 1000);

  // 0.4 s stays short of the 0.5 s start delay; the 0.2 s allowed next carries the clock past it.
  run(0.4f);
  EXPECT_EQ(patrol->nextLocation, -1) << "the start delay holds the first move back";
  ASSERT_TRUE(runUntil([&] { return patrol->nextLocation == 0; }, 0.2f));
  EXPECT_TRUE(a.triggerEnabled());
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk));
  EXPECT_FLOAT_EQ(animator->speed, 0.7f);

  // Arrival: the volume goes off, the pose is the stop's, the model faces the stop's way.
  ASSERT_TRUE(runUntil([&] { return !a.triggerEnabled(); }, 6));
  frames(2);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Dancing));
  EXPECT_NEAR(model->transform().eulerAngles().y, 90, 1);
  EXPECT_FLOAT_EQ(agent->speed, 1.5f);
  EXPECT_TRUE(patrol->SimpleMode->activeSelf());

  // Posing for 1.5 s leaves part of the 2 s wait, and the further 1 s allowed below is enough to
  // see it end.
  run(1.5f);
  EXPECT_EQ(patrol->nextLocation, 0) << "still posing: the wait is 2 s";
  ASSERT_TRUE(runUntil([&] { return patrol->nextLocation == 1; }, 1));
  // The detection setting of the stop is applied on arrival.
  alert->foundPlayer = false;
  ASSERT_TRUE(runUntil([&] { return !b.triggerEnabled(); }, 8));
  EXPECT_TRUE(logged("Stopppp"));
  // The third start is the move after stop 1, so it shows the walk wrapping back to 0.
  ASSERT_TRUE(runUntil([&] { return started.size() >= 3; }, 10));
  EXPECT_EQ(started, (std::vector<int>{0, 1, 0}));
}

TEST_F(PatrolTest, GhostStopSwitchesLookAndSpeed) {
  build({0, 0, 0});
  WayPoint& a = addWayPoint({0, 0, 3}, 5);
  a.IsGhostMode = true;
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  // The index is tested too, so that a volume which is off before the first move can't pass for an
  // arrival.
  ASSERT_TRUE(runUntil([&] { return patrol->nextLocation == 0 && !a.triggerEnabled(); }, 6));
  EXPECT_TRUE(patrol->GhostMode->activeSelf());
  EXPECT_FALSE(patrol->SimpleMode->activeSelf());
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);
}

TEST_F(PatrolTest, DistractionResumesAtTheStopItWasHeadingFor) {
  // nextLocation when distracted -> the next move's target. Before the first move the index stays at
  // -1 and the patrol starts at 0; a Gloomling heading for 0 resumes with 1.
  struct Case {
    int before, after;
  };
  // A target of 1 or 2 is kept, as if the index went back one and the next move added it again: 2,
  // 1, 2. From 0 there is no such step back, so the next move gives 1.
  const Case cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 2}};
  build();
  for (int i = 0; i < 3; ++i) addWayPoint({static_cast<float>(i) * 3, 0, 5});
  frames(1);
  for (const Case& c : cases) {
    patrol->Init(path, 100, false, false, true, 1000);
    // Setting the index directly stands in for walking to that stop.
    patrol->nextLocation = c.before;
    patrol->Distract({5, 0, -5}, Enemy_States::Walk, 1);
    EXPECT_TRUE(patrol->isDistracted);
    for (auto& wp : path) EXPECT_FALSE(wp->triggerEnabled());
    EXPECT_GE(patrol->nextLocation, -1);
    patrol->MoveToNextPosition();
    EXPECT_EQ(patrol->nextLocation, c.after) << "distracted while heading for " << c.before;
  }
}

TEST_F(PatrolTest, EncounterAtTimeZeroStartsOnTheNextFrame) {
  build({0, 0, 0}, {3, 0, -6});
  addWayPoint({0, 0, 5});
  frames(1);
  // The last argument is the encounter time. Even at 0 the encounter waits for a frame and doesn't
  // start inside Init.
  patrol->Init(path, 100, false, false, false, 0);
  EXPECT_FALSE(patrol->isEncountered);
  frames(1);
  EXPECT_TRUE(patrol->isEncountered);
  EXPECT_TRUE(patrol->isDistracted);
  EXPECT_TRUE(logged("ENCOUNTERED"));
  EXPECT_TRUE(logged("Encounter Started Enemy Is coming."));
  EXPECT_NEAR(eng::Vec3::distance(agent->destination(), {3, 0, -6}), 0, 0.3f);
  EXPECT_EQ(patrol->pendingMoves(), 0) << "the start delay was cancelled";
  EXPECT_FALSE(patrol->isCallPending("StartEncounterWithPlayer")) << "the timer is disarmed";
}

TEST_F(PatrolTest, EncounterDuringAChaseDoesNothingAndIsNotRearmed) {
  build();
  addWayPoint({0, 0, 5});
  frames(1);
  patrol->Init(path, 100, false, false, false, 1);
  chase->isAlert = true;
  // The 1 s timer falls due within this run, while the chase is still on alert.
  run(1.5f);
  EXPECT_FALSE(patrol->isEncountered);
  EXPECT_FALSE(logged("ENCOUNTERED"));
  chase->isAlert = false;
  run(3);
  EXPECT_FALSE(patrol->isEncountered) << "no later encounter until the timer is re-armed";
  patrol->SetEnemyEncounterTime(1);
  run(1.1f);
  EXPECT_TRUE(patrol->isEncountered);
}

TEST_F(PatrolTest, EncounterIdlesAtThePlayersSpotThenReturnsToTheStopItLeft) {
  build({0, 0, 0}, {4, 0, -4});
  // The 30 s wait outlasts the 15 s and 5.1 s allowed below, so a move to stop 1 can't come from
  // the wait simply running out.
  WayPoint& a = addWayPoint({0, 0, 4}, 30);
  addWayPoint({-4, 0, 4}, 30);
  frames(1);
  patrol->Init(path, 0, false, false, false, 1000);
  ASSERT_TRUE(runUntil([&] { return !a.triggerEnabled() && patrol->nextLocation == 0; }, 6));
  AlertComponent::hidePlayer = true;  // the chase is not what this test is about
  patrol->StartEncounterWithPlayer();  // as the timer does when it falls due
  ASSERT_TRUE(runUntil([&] { return !patrol->tracking(); }, 15));
  EXPECT_LT(eng::Vec3::distance(gloomling->transform().position(), {4, 0, -4}), 1.2f);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::IDLE));
  EXPECT_FLOAT_EQ(agent->speed, 0);
  EXPECT_FALSE(patrol->isDistracted);
  EXPECT_FALSE(patrol->isEncountered);
  // 4.8 s and then 0.3 s more bracket the 5 s idle from both sides.
  run(4.8f);
  EXPECT_EQ(patrol->nextLocation, 0) << "idles for 5 s";
  run(0.3f);
  // It was posing at stop 0, so the resumed patrol heads for stop 1.
  EXPECT_EQ(patrol->nextLocation, 1);
  EXPECT_FLOAT_EQ(agent->speed, 1.5f);
}

TEST_F(PatrolTest, StopEncounterCodeAtAPoseLeavesGloomlingStanding) {
  build({0, 0, 0});
  WayPoint& a = addWayPoint({0, 0, 3}, 1);
  addWayPoint({4, 0, 3}, 1);
  frames(1);
  patrol->Init(path, 0, false, false, false, 3);
  ASSERT_TRUE(runUntil([&] { return !a.triggerEnabled() && patrol->nextLocation == 0; }, 6));
  // The one pending move is the departure due when the 1 s wait ends.
  EXPECT_EQ(patrol->pendingMoves(), 1);
  patrol->StopEncounterCode();
  // 6 s outlasts both the 1 s wait and the 3 s encounter timer, so an unchanged index and no
  // encounter show that neither took effect.
  run(6);
  EXPECT_EQ(patrol->nextLocation, 0);
  EXPECT_FALSE(patrol->isEncountered);
  EXPECT_LT(eng::Vec3::distance(gloomling->transform().position(), {0, 0, 3}), 0.6f);
}

TEST_F(PatrolTest, RedirectPathRewritesTheLevelsOwnList) {
  build();
  for (int i = 0; i < 3; ++i) addWayPoint({static_cast<float>(i) * 3, 0, 5});
  auto& levelObject = world.createObject("Level");
  auto& level = levelObject.addComponent<LevelData>();
  level.ChildlevelWayPoints = path;
  auto& spotObject = world.createObject("PrankSpot");
  spotObject.setTag("WayPoint");
  spotObject.transform().setPosition({-6, 0, 2});
  auto& spot = spotObject.addComponent<WayPoint>();
  spot.animationToReachWaypoint = Enemy_States::Run;
  frames(1);
  patrol->Init(level.ChildlevelWayPoints, 100, false, false, false, 1000);
  patrol->RedirectPath(&spot);
  for (const auto& wp : level.ChildlevelWayPoints) EXPECT_EQ(wp.get(), &spot);
  for (const auto& wp : patrol->wayPointsData) EXPECT_EQ(wp.get(), &spot);
  // No frame has run since RedirectPath, so the state and the destination are set within that
  // call.
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Run)) << "the spot's walking state";
  EXPECT_LT(eng::Vec3::distance(agent->destination(), {-6, 0, 2}), 0.3f);
  // Four moves over three entries pass the end of the list once, and the spot is still the target
  // after wrapping.
  for (int t : targets(4)) EXPECT_EQ(patrol->wayPointsData[static_cast<size_t>(t)].get(), &spot);
}

TEST_F(PatrolTest, WithoutAnAnimationComponentArrivalsOnlyClearTheDistraction) {
  build({0, 0, 0});
  WayPoint& a = addWayPoint({0, 0, 3}, 1, Enemy_States::Dancing);
  frames(1);
  anim->setEnabled(false);
  patrol->Init(path, 0, false, false, false, 1000);
  ASSERT_TRUE(runUntil([&] { return !a.triggerEnabled() && patrol->nextLocation == 0; }, 6));
  // The same two frames are enough for the pose to show when the animation component is enabled.
  frames(2);
  EXPECT_NE(state(), static_cast<int>(Enemy_States::Dancing));
  EXPECT_TRUE(patrol->OnWayPointReached.empty());
}

}  // namespace
}  // namespace enemy_test
