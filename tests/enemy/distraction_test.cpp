// Pulling Gloomling off his patrol: each kind of distraction sends him to its spot, the spot's pose,
// and the way back to the stop he was heading for; the redirect list; the stop-and-look when he
// notices the player; distractions during a chase.

#include "enemy/distract_child.h"
#include "enemy/disable_random_movement.h"
#include "enemy/distract_way_point.h"
#include "enemy/play_music_and_distract.h"
#include "enemy/play_woophee_sound.h"
#include "enemy/redirect_neighbor.h"
#include "enemy/see_and_distract_enemy.h"
#include "enemy_fixture.h"
#include "engine/audio/sound_source.h"

namespace enemy_test {
namespace {

// Sets Gloomling walking a patrol, pulls him away from it, and follows him to the spot and back by
// his state, his destination and the clock. patrolling leaves him on the way to his second stop,
// spot builds a place to be lured to, and startKind begins the distraction by one of three routes
// that must end alike. Timed checks come in pairs just before and just after the expected moment.
// Tests with several cases call fresh before building again, after which pointers into the earlier
// world must not be used. The watch tests at the end reuse these helpers on a scene of their own.
class DistractionTest : public EnemyTest {
 protected:
  // Gloomling at the origin walking his three-stop loop; the first stop lies ahead at +X.
  void patrolling() {
    // The player stands 20 m behind, away from the three stops, so that the patrol is not
    // disturbed by a sighting.
    build({0, 0, 0}, {0, 0, -20});
    addWayPoint({6, 0, 0}, 1);
    addWayPoint({-6, 0, 0}, 1);
    addWayPoint({0, 0, 6}, 1);
    frames(1);
    patrol->Init(path, 0, true, false, false, 1000);
    // Distracted on the way to the second stop, he must come back to that one.
    ASSERT_TRUE(runUntil([&] { return patrol->nextLocation == 1; }, 10));
    // A short walk, so that he is between stops and not standing at the first one when the test
    // begins.
    run(0.3f);
  }
  // An untagged distraction spot with its own volume.
  DistractWayPoint& spot(eng::Vec3 at, float wait, Enemy_States pose = Enemy_States::Dancing) {
    // The volume is 1.2 m wide and reaches from the floor to y = 2. The yaw of 135 is given so
    // that a test can tell that his facing was taken from the spot and not from the direction he
    // walked in.
    auto& o = world.createObject("DistractSpot");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, 135, 0});
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1.2f, 2, 1.2f};
    auto& d = o.addComponent<DistractWayPoint>();
    d.waitTime = wait;
    d.animationToPlay = pose;
    return d;
  }
  // Returns with the distraction under way, whichever kind was asked for. Two names are
  // recognised; any other falls through to the direct call, so a misspelt kind would quietly test
  // that one.
  void startKind(std::string_view kind, DistractWayPoint& s) {
    if (kind == "music") {
      auto& o = world.createObject("Radio");
      o.setActive(false);
      o.addComponent<eng::SoundSource>().setClip("scream");
      o.addComponent<PlayMusicAndDistract>().distractedWayPoints = &s;
      // Coming active is what sets it off, so the object stays off until the clip and the spot are
      // assigned; the sound plays before any frame has run.
      o.setActive(true);
      EXPECT_TRUE(o.getComponent<eng::SoundSource>()->isPlaying());
    } else if (kind == "timed lure") {
      auto& o = world.createObject("Lure");
      o.setActive(false);
      auto& lure = o.addComponent<DistractChild>();
      lure.childDistractedPosition = &s.gameObject();
      lure.distractTime = 0.5f;
      o.setActive(true);
      EXPECT_FALSE(patrol->isDistracted) << "the lure waits its time";
      // Just past the lure's 0.5 s, so the caller finds him already distracted.
      run(0.6f);
    } else {
      // Passes a position and not the spot itself: the pose and the wait come from the spot when
      // he reaches it.
      patrol->Distract(s.transform().position(), Enemy_States::Run, 2);
    }
  }
  float distanceTo(eng::Vec3 p) const { return eng::Vec3::distance(gloomling->transform().position(), p); }
  eng::Vec3 destination() const { return agent->destination(); }
};

TEST_F(DistractionTest, EachKindSendsGloomlingToItsSpotPosesHimAndReturnsHimToHisStop) {
  const char* kinds[] = {"music", "timed lure", "direct call"};
  for (const char* k : kinds) {
    SCOPED_TRACE(k);
    fresh();
    patrolling();
    // A failed assertion inside patrolling leaves that helper but not the test, so the starting
    // point is checked again here.
    ASSERT_EQ(patrol->nextLocation, 1);
    // Kept as a value of its own because the spot moves away once used and can no longer tell
    // where he was sent.
    const eng::Vec3 at{0, 0, -8};
    DistractWayPoint& s = spot(at, 4);
    startKind(k, s);
    EXPECT_TRUE(patrol->isDistracted);
    EXPECT_EQ(state(), static_cast<int>(Enemy_States::Run));
    ASSERT_TRUE(runUntil([&] { return state() == static_cast<int>(Enemy_States::Dancing); }, 10)) << "never arrived";
    EXPECT_LT(distanceTo(at), 1.2f);
    EXPECT_NEAR(gloomling->transform().eulerAngles().y, 135, 0.5f) << "faces the way the spot faces";
    EXPECT_EQ(s.transform().position(), DistractWayPoint::kSpentPlace) << "the used spot leaves the house";
    // The pose lasts 4 s and the flag clears one second earlier, at 3 s: it is still set at 2.9 s
    // and clear at 3.1 s. One more second makes 4.1 s, when the pose is over and he walks again.
    // Between 3 and 4 s he is therefore posing without counting as distracted.
    run(2.9f);
    EXPECT_TRUE(patrol->isDistracted) << "still posing";
    run(0.2f);
    EXPECT_FALSE(patrol->isDistracted) << "cleared a second before the pose ends";
    EXPECT_EQ(state(), static_cast<int>(Enemy_States::Dancing));
    run(1.0f);
    EXPECT_EQ(patrol->nextLocation, 1) << "back to the stop he was heading for";
    EXPECT_LT(eng::Vec3::distance(destination(), path[1]->transform().position()), 0.3f);
    EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk));
  }
}

TEST_F(DistractionTest, ShortPoseClearsTheFlagAtOnceAndTheSpotComesBackLater) {
  patrolling();
  // A pose of 0.5 s is shorter than the one-second lead with which the flag is cleared: 0.5 - 1 is
  // below zero, so the flag goes at once instead of after a wait.
  DistractWayPoint& s = spot({0, 0, -6}, 0.5f);
  patrol->Distract(s.transform().position(), Enemy_States::Run, 2);
  ASSERT_TRUE(runUntil([&] { return state() == static_cast<int>(Enemy_States::Dancing); }, 10));
  auto* box = s.getComponent<eng::BoxCollider>();
  EXPECT_FALSE(box->enabled());
  frames(2);
  EXPECT_FALSE(patrol->isDistracted);
  // The volume returns at 0.5 + 10 = 10.5 s, and this reaches just beyond it.
  run(10.6f);
  EXPECT_TRUE(box->enabled()) << "on again ten seconds after the pose";
}

TEST_F(DistractionTest, DistractionDuringAChaseLeavesTheChaseAlone) {
  build({0, 0, 0}, {0, 0, -20});
  addWayPoint({6, 0, 0}, 1);
  frames(1);
  patrol->Init(path, 0, true, false, false, 1000);
  run(0.5f);
  teleportPlayer({4, 0, 6});
  chase->Alert(player);
  // Gives the alert time to become a running chase before the radio interferes.
  run(1.2f);
  ASSERT_TRUE(chase->isAlert);
  auto& o = world.createObject("Radio");
  o.setActive(false);
  // The spot lies about 18 m from the player, so a destination within a metre of the player cannot
  // be the spot.
  DistractWayPoint& s = spot({-8, 0, -8}, 3);
  o.addComponent<PlayMusicAndDistract>().distractedWayPoints = &s;
  o.setActive(true);
  EXPECT_FALSE(patrol->isDistracted);
  EXPECT_TRUE(logged("Level 7: Neighbor is chasing; distraction ignored"));
  run(0.5f);
  EXPECT_TRUE(chase->isAlert);
  EXPECT_LT(eng::Vec3::distance(destination(), player->transform().position()), 1.0f) << "still after the player";
}

TEST_F(DistractionTest, CushionScareFreezesGloomlingThenSendsHimToHisFirstStopOnce) {
  patrolling();
  auto& cushion = world.createObject("Cushion");
  cushion.setLayer(layer("Trigger"));
  // On the straight line from the first stop at x = 6 to the second at x = -6, so he walks into it
  // without being sent.
  cushion.transform().setPosition({3, 0, 0});
  auto& sphere = cushion.addComponent<eng::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.6f;
  auto& squeak1 = world.createObject("Squeak1", &cushion.transform()).addComponent<eng::SoundSource>();
  auto& squeak2 = world.createObject("Squeak2", &cushion.transform()).addComponent<eng::SoundSource>();
  squeak1.setClip("scream");
  squeak2.setClip("scream");
  // Added last, when the trigger and both sounds are already in place beneath the cushion.
  cushion.addComponent<PlayWoopheeSound>();
  // The log lines mark the two ends of the scare: h1 when he freezes, h2 when he is sent off,
  // about three seconds later. The second squeak falls between them at two seconds.
  ASSERT_TRUE(runUntil([&] { return logged("h1"); }, 8));
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Scared));
  EXPECT_EQ(agent->speed, 0);
  EXPECT_TRUE(chase->isscared);
  EXPECT_TRUE(squeak1.isPlaying());
  EXPECT_FALSE(squeak2.isPlaying());
  run(2.1f);
  EXPECT_TRUE(squeak2.isPlaying()) << "the squeaks come two seconds apart";
  run(1.0f);
  EXPECT_TRUE(logged("h2"));
  EXPECT_FALSE(chase->isscared);
  EXPECT_TRUE(patrol->isDistracted);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Run));
  // He was heading for the second stop, yet is sent to the first: the scare does not return him to
  // the stop he was walking to, as the other distractions do.
  EXPECT_LT(eng::Vec3::distance(destination(), path[0]->transform().position()), 0.3f);
  EXPECT_FALSE(sphere.enabled()) << "the cushion works once";
  EXPECT_EQ(log.count("h1"), 1u);
}

TEST_F(DistractionTest, RedirectListWalksThroughItsPlacesOnItsClockAndSkipsWhatIsGone) {
  patrolling();
  std::vector<eng::Ref<WayPoint>> places;
  for (int i = 0; i < 4; ++i) {
    auto& o = world.createObject("Place" + std::to_string(i));
    o.setTag("WayPoint");
    o.setLayer(layer("Trigger"));
    o.transform().setPosition({static_cast<float>(i) * 3 - 4, 0, -6});
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.setEnabled(false);
    places.emplace_back(o.addComponent<WayPoint>());
  }
  // Destroyed before the list is handed over, so the redirect begins with an empty reference as
  // its third entry.
  world.destroy(places[2]->gameObject());
  frames(1);
  auto& o = world.createObject("Redirect");
  o.setActive(false);
  auto& r = o.addComponent<RedirectNeighbor>();
  r.RedirectPositions = places;
  r.StartRedirectTime = 2;
  o.setActive(true);
  // A redirect shows in the front entry of the patrol's list, so comparing that pointer tells
  // which place is in force.
  auto heading = [&] { return patrol->wayPointsData.front().get(); };
  const WayPoint* before = heading();
  // The places change at 2, 17 and 32 s: the start time, then every 15 s. The checks fall at 1.9
  // and 2.1, at 16.9 and 17.1, and at 32.1. At 32 s the third place is gone and the fourth takes
  // its turn in the same step; had the gone one used up its time, the fourth would come at 47 s.
  run(1.9f);
  EXPECT_EQ(heading(), before);
  run(0.2f);
  EXPECT_EQ(heading(), places[0].get());
  run(14.8f);
  EXPECT_EQ(heading(), places[0].get());
  run(0.2f);
  EXPECT_EQ(heading(), places[1].get());
  run(15.0f);
  EXPECT_EQ(heading(), places[3].get()) << "the gone place is skipped without a wait";
  EXPECT_TRUE(log.containsSubstring("Level 7: Redirect (RedirectNeighbor): RedirectPositions[2] is gone"));
  run(30);
  // The count covers the list's entries, the gone one included, so it ends at 4 although three
  // places were used.
  EXPECT_EQ(r.count, 4) << "then it stops";

  fresh();
  patrolling();
  auto& empty = world.createObject("EmptyRedirect");
  empty.setActive(false);
  empty.addComponent<RedirectNeighbor>();
  empty.setActive(true);
  run(1);
  EXPECT_TRUE(logged("Level 7: EmptyRedirect (RedirectNeighbor): RedirectPositions is empty; Gloomling keeps its patrol"));
  // All three stops must remain, with the first still in front: an empty list must not clear or
  // replace the patrol.
  EXPECT_EQ(patrol->wayPointsData.size(), 3u);
  EXPECT_EQ(patrol->wayPointsData[0].get(), path[0].get());
}

TEST_F(DistractionTest, RedirectToNothingKeepsThePatrol) {
  patrolling();
  // A null waypoint leaves both the list and the current target as they were, and leaves a line on
  // the log.
  patrol->RedirectPath(nullptr);
  EXPECT_TRUE(logged("Level 7: redirect of Neighbor names no waypoint; the patrol is kept"));
  EXPECT_EQ(patrol->wayPointsData[0].get(), path[0].get());
  EXPECT_EQ(patrol->nextLocation, 1);
}

TEST_F(DistractionTest, RandomOrderIsSwitchedOffOnlyInTheSecondLevel) {
  for (int level : {2, 3}) {
    fresh();
    // Set before the component is added, because the flag is checked straight after that without a
    // frame in between.
    Constant::CurrLevel = level;
    build();
    // Starts switched on, so level 3 shows that the component leaves it alone and level 2 that it
    // turns it off.
    patrol->moveRandomInWayPoints = true;
    gloomling->addComponent<DisableRandomMovement>();
    EXPECT_EQ(patrol->moveRandomInWayPoints, level != 2) << "level " << level;
  }
}

// Adds a watch volume around the player to the distraction helpers. Tests call setUpWatch instead
// of patrolling, because here he must start close to the player and walk away.
class SeeAndDistractTest : public DistractionTest {
 protected:
  // Null until setUpWatch runs; the component belongs to the world, so the pointer is stale after
  // fresh until the next setup.
  SeeAndDistractEnemy* see = nullptr;
  // Gloomling walks away from the player, who stands behind him inside the watch volume.
  void setUpWatch() {
    build({0, 0, -2}, {0, 0, -6});
    addWayPoint({0, 0, 8}, 1);
    // A child of the player, so the watch volume goes where the player goes.
    auto& o = world.createObject("SeeAndDistract", &player->transform());
    o.setLayer(layer("Trigger"));
    auto& sphere = o.addComponent<eng::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 9;
    see = &o.addComponent<SeeAndDistractEnemy>();
    frames(1);
    patrol->Init(path, 0, true, false, false, 1000);
    frames(2);
  }
  // Asks for both signs, because a speed of zero also fits a scared Gloomling.
  bool stopped() const { return agent->speed == 0 && state() == static_cast<int>(Enemy_States::IDLE); }
};

TEST_F(SeeAndDistractTest, OnlyAPlayerInPlainViewStopsGloomling) {
  struct Case {
    const char* name;
    bool wall, hidden, stops;
  };
  const Case cases[] = {{"plain view", false, false, true}, {"wall between", true, false, false},
                        {"hidden", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    if (c.wall) {
      auto& w = world.createObject("Screen");
      w.setLayer(layer("House"));
      // Halfway between the player at z = -6 and Gloomling at z = -2, and from the floor to 3 m
      // high, so it covers the line between them.
      w.transform().setPosition({0, 1.5f, -4});
      w.addComponent<eng::BoxCollider>().size = {3, 3, 0.2f};
    }
    setUpWatch();
    // Static and shared by the whole program, so it is written in every case, false included, and
    // no case inherits the one before.
    AlertComponent::hidePlayer = c.hidden;
    // At his walking speed of 1.5 he covers about 2.3 m in this time and is then some 6 m from the
    // player, still inside the 9 m volume. A case without a stop is therefore due to the wall or
    // the hiding and not to distance.
    const bool seen = runUntil([&] { return stopped(); }, 1.5f);
    EXPECT_EQ(seen, c.stops);
    EXPECT_FALSE(chase->isAlert);
  }
}

TEST_F(SeeAndDistractTest, StillInViewAfterFourSecondsGloomlingComesOver) {
  setUpWatch();
  ASSERT_TRUE(runUntil([&] { return stopped(); }, 1.5f));
  // Off while he looks around, so the same sighting cannot begin a second time.
  EXPECT_FALSE(see->getComponent<eng::SphereCollider>()->enabled());
  // The look lasts 4 s: at 3.8 s he still stands, at 4.2 s he has made up his mind.
  run(3.8f);
  EXPECT_TRUE(stopped()) << "looks around for four seconds";
  run(0.4f);
  EXPECT_TRUE(patrol->tracking()) << "walks over to the player";
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk));
  // The watch object is the player's child, so its position stands for the player's.
  EXPECT_LT(eng::Vec3::distance(destination(), see->transform().position()), 1.0f);
}

TEST_F(SeeAndDistractTest, OutOfViewAfterFourSecondsGloomlingWalksOnAsBefore) {
  setUpWatch();
  ASSERT_TRUE(runUntil([&] { return stopped(); }, 1.5f));
  // A door swings shut between them: the second look finds nobody.
  auto& w = world.createObject("Door");
  w.setLayer(layer("House"));
  // Put up after he has stopped, so the first look succeeds and the second, four seconds later, is
  // blocked.
  w.transform().setPosition({0, 1.5f, -4.5f});
  w.addComponent<eng::BoxCollider>().size = {3, 3, 0.2f};
  run(4.2f);
  EXPECT_FALSE(patrol->tracking());
  EXPECT_EQ(agent->speed, 1.5f) << "the saved speed";
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk)) << "the saved state";
  // On again after an empty look, so he can notice the player another time.
  EXPECT_TRUE(see->getComponent<eng::SphereCollider>()->enabled());
}

}  // namespace
}  // namespace enemy_test
