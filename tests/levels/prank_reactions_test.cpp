// Prank spots: switched on, they draw Gloomling to themselves from anywhere; his arrival runs the
// reaction once where it must, and the level is won after the reaction's pause, never twice.

#include "enemy/enemy_fixture.h"
#include "enemy/next.h"
#include "engine/audio/sound_source.h"
#include "levels/prank_basket_with_water.h"
#include "levels/prank_chilli_bowl.h"
#include "levels/prank_rat_reaction.h"
#include "levels/prank_vandalize_reaction.h"
#include "levels/prank_vandalize_floor_reaction.h"
#include "levels/prank_blanket_trigger.h"
#include "levels/prank_change_child_body_color.h"
#include "levels/prank_disable_shower.h"
#include "levels/prank_gravity.h"
#include "levels/prank_vandalize_animation_change.h"
#include "engine/physics/rigidbody.h"

namespace {

// Every test starts from the same patrol and adds its prank spot or trigger to it. Spots are made
// inactive, get their references, and act once they are switched on.
class PrankTest : public enemy_test::EnemyTest {
 protected:
  void patrolling() {
    build({0, 0, 0}, {0, 0, -20});
    // The waypoints lie six units to either side of the start along x, so the patrol itself passes
    // x = 3, where the trigger tests put their volumes.
    addWayPoint({6, 0, 0}, 1);
    addWayPoint({-6, 0, 0}, 1);
    frames(1);
    patrol->Init(path, 0, true, false, false, 1000);
    run(0.5f);
  }
  // A prank spot: its own waypoint (tagged, box volume off until it is a target) and the reaction,
  // switched on later as a tool placer would.
  template <class R>
  R& spotAt(eng::Vec3 at, const char* name = "Spot") {
    auto& o = world.createObject(name);
    // Inactive until the test has bound its references, because the reaction redirects the patrol
    // as soon as it is switched on.
    o.setActive(false);
    o.setTag("WayPoint");
    o.setLayer(enemy_test::layer("Trigger"));
    o.transform().setPosition(at);
    auto& wp = o.addComponent<WayPoint>();
    wp.waitTime = 3;
    wp.navAgentSpeed = 1.5f;
    wp.animationToReachWaypoint = Enemy_States::Walk;
    wp.animationToPlay = Enemy_States::Scared;
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1.2f, 2, 1.2f};
    box.setEnabled(false);
    // The reaction goes on last, when the waypoint and the box it works with are already there.
    return o.addComponent<R>();
  }
  eng::SoundSource& sound(eng::GameObject& on, const char* name) {
    auto& s = world.createObject(name, &on.transform()).addComponent<eng::SoundSource>();
    s.setClip("scream");
    return s;
  }
  // The win screen only tells that the level was won; counting the logged event also tells whether
  // it was won twice.
  size_t wins() const { return log.count("event Is:: Level completed7"); }
  bool won() const { return winScreen->activeSelf(); }
  bool at(const eng::Component& c) const {
    return eng::Vec3::distance(gloomling->transform().position(), c.transform().position()) < 1.5f;
  }
};

TEST_F(PrankTest, SpotFarAwayDrawsGloomlingAndItsReactionWinsOnceAfterThePause) {
  patrolling();
  auto& rat = spotAt<RatReaction>({12, 0, -14});
  rat.mHud = hud;
  auto& react = sound(rat.gameObject(), "Squeal");
  auto& line = sound(rat.gameObject(), "Line");
  rat.vandalizeReact = &react;
  rat.dialogue = &line;
  auto& cam = world.createObject("ReactionCam");
  cam.setActive(false);
  rat.reactionCam = &cam;
  rat.gameObject().setActive(true);
  // The whole list is rewritten to the spot, so whichever entry the patrol takes next leads there.
  for (const auto& wp : patrol->wayPointsData) EXPECT_EQ(wp.get(), rat.getComponent<WayPoint>());
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Walk));
  // The camera going on marks the arrival, and the times below count from it: silent at 0.7 s,
  // squeal by 0.9 s, the line by 2.0 s, no win at 5.6 s, won by 5.8 s.
  ASSERT_TRUE(runUntil([&] { return cam.activeSelf(); }, 30)) << "never arrived";
  EXPECT_TRUE(at(rat));
  frames(1);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Scared)) << "the spot's own pose";
  run(0.7f);
  EXPECT_FALSE(react.isPlaying());
  run(0.2f);
  EXPECT_TRUE(react.isPlaying()) << "the reaction sound 0.8 s after the arrival";
  run(1.1f);
  EXPECT_TRUE(line.isPlaying());
  run(3.6f);
  EXPECT_FALSE(won());
  run(0.2f);
  EXPECT_TRUE(won()) << "won five seconds after the reaction";
  // Long enough for his three-second wait at the spot to end and for the patrol to bring him back
  // to the same place.
  run(20);
  EXPECT_EQ(wins(), 1u) << "a second arrival schedules a second win, which the HUD ignores";
}

TEST_F(PrankTest, EachReactionWinsAfterItsOwnPause) {
  struct Case {
    const char* name;
    float pause;  // seconds of game time from the arrival to the win
  };
  // The rat's 5.8 s is the 0.8 s before its sound plus the five seconds after it.
  const Case cases[] = {{"rat", 5.8f}, {"wrecked room", 8}, {"water basket", 10}, {"next", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A win ends the level, so each reaction needs a new stage and a new patrol.
    fresh();
    patrolling();
    const std::string n = c.name;
    // The four reactions are different types, and only this shared base lets the rest of the loop
    // treat them alike.
    EnemyInteraction* spot = nullptr;
    if (n == "rat") spot = &spotAt<RatReaction>({3, 0, -4});
    if (n == "wrecked room") spot = &spotAt<VandalizeReaction>({3, 0, -4});
    if (n == "water basket") spot = &spotAt<BasketWithWater>({3, 0, -4});
    if (n == "next") spot = &spotAt<Next>({3, 0, -4});
    spot->gameObject().setActive(true);
    ASSERT_TRUE(runUntil([&] { return at(*spot); }, 20));
    // Arrival is taken here as coming within 1.5 units, which need not be the frame in which the
    // reaction starts; hence the half-second tolerance below.
    const float t0 = world.time().time();
    ASSERT_TRUE(runUntil([&] { return won(); }, c.pause + 2));
    EXPECT_NEAR(world.time().time() - t0, c.pause, 0.5f);
    EXPECT_EQ(wins(), 1u);
  }
}

TEST_F(PrankTest, ChilliBowlReactsOnceAndItsWinComesFasterWithTheHouseSpedUp) {
  patrolling();
  auto& bowl = spotAt<ChilliBowl>({3, 0, -4});
  auto& cup = world.createObject("Cup", &bowl.transform());
  bowl.Cup = &cup;
  auto& line = sound(bowl.gameObject(), "Line");
  bowl.dialogue = &line;
  bowl.gameObject().setActive(true);
  // The bowl's once starts true and turns false when it has reacted. In RatReaction and
  // VandalizeReaction it is the other way round: there it turns true.
  ASSERT_TRUE(runUntil([&] { return !bowl.once; }, 20));
  EXPECT_FALSE(bowl.getComponent<eng::BoxCollider>()->enabled()) << "the bowl is eaten once";
  // From the arrival, the cup is gone at 3.1 s, back with the line at 5.1 s, and at 9.1 s the
  // house runs at triple speed.
  run(3.1f);
  EXPECT_FALSE(cup.activeSelf());
  run(2.0f);
  EXPECT_TRUE(cup.activeSelf());
  EXPECT_TRUE(line.isPlaying());
  run(4.0f);
  EXPECT_FLOAT_EQ(world.timeScale(), 3);
  EXPECT_EQ(state(), static_cast<int>(Enemy_States::Run));
  EXPECT_EQ(bowl.getComponent<WayPoint>()->animationToPlay, Enemy_States::Run);
  // Called by hand because the bowl's collider is off by now and he could not set it off by
  // walking in.
  bowl.OnInteraction();  // a second arrival: nothing
  EXPECT_FLOAT_EQ(world.timeScale(), 3);
  EXPECT_FALSE(won());
  // The wait is counted in game time: at a time scale of 3, fifteen seconds of it pass in five
  // real ones.
  run(14.9f);
  EXPECT_TRUE(won()) << "fifteen seconds of game time after the run starts";
  EXPECT_EQ(wins(), 1u);
  world.setTimeScale(1);
}

TEST_F(PrankTest, SpotSwitchedOnTwiceRedirectsTwiceAndStillWinsOnce) {
  patrolling();
  auto& room = spotAt<VandalizeReaction>({3, 0, -4});
  auto& react = sound(room.gameObject(), "Smash");
  room.vandalizeReact = &react;
  room.gameObject().setActive(true);
  // Off and on again redirects a patrol that already leads here; the list must still hold nothing
  // but this spot.
  room.gameObject().setActive(false);
  room.gameObject().setActive(true);
  for (const auto& wp : patrol->wayPointsData) EXPECT_EQ(wp.get(), room.getComponent<WayPoint>());
  ASSERT_TRUE(runUntil([&] { return room.once; }, 20));
  // A repeated arrival, made directly, must not add a win. The ten seconds after it outlast this
  // reaction's pause of eight.
  room.OnInteraction();
  run(10);
  EXPECT_EQ(wins(), 1u);
}

TEST_F(PrankTest, SpotWithoutRedirectionLeavesThePatrolButStillReacts) {
  patrolling();
  auto& rat = spotAt<RatReaction>({6, 0, 0});
  // Has to be set before the spot is switched on, since that is when the redirection happens.
  rat.disableRedirection = true;
  // Without the redirection nothing else turns the volume on, and he would walk through it
  // unnoticed. The spot lies on his first waypoint, so the patrol reaches it anyway.
  rat.getComponent<eng::BoxCollider>()->setEnabled(true);
  rat.gameObject().setActive(true);
  EXPECT_EQ(patrol->wayPointsData[0].get(), path[0].get());
  ASSERT_TRUE(runUntil([&] { return rat.once; }, 10)) << "his patrol walks him through it";
  run(6);
  EXPECT_TRUE(won());
}

TEST_F(PrankTest, SpotSwitchedOnDuringAChaseWaitsForTheChaseToEnd) {
  patrolling();
  teleportPlayer({4, 0, 6});
  chase->Alert(player);
  run(1.2f);
  auto& rat = spotAt<RatReaction>({3, 0, -6});
  rat.gameObject().setActive(true);
  // The new list and the agent's present destination are separate: the patrol already points at
  // the spot while he keeps running after the player, and the list only counts once the chase is
  // over.
  EXPECT_EQ(patrol->wayPointsData[0].get(), rat.getComponent<WayPoint>()) << "the list is rewritten";
  EXPECT_LT(eng::Vec3::distance(agent->destination(), player->transform().position()), 1.5f) << "still chasing";
  teleportPlayer({0, 0, -40});
  AlertComponent::hidePlayer = true;  // out of sight: the chase ends at the last place it saw him
  ASSERT_TRUE(runUntil([&] { return !chase->isAlert; }, 20));
  EXPECT_TRUE(runUntil([&] { return rat.once; }, 30)) << "then the patrol leads to the spot";
}

// The spot still switches on without a waypoint. The log has to name the level, the object and the
// reaction, and the old list must stay whole.
TEST_F(PrankTest, SpotWithoutAWayPointSaysSoAndLeavesThePatrol) {
  patrolling();
  auto& o = world.createObject("BrokenSpot");
  o.setActive(false);
  o.addComponent<RatReaction>();
  o.setActive(true);
  EXPECT_TRUE(logged("Level 7: BrokenSpot (RatReaction): the prank spot has no WayPoint; Gloomling is not sent here"));
  EXPECT_EQ(patrol->wayPointsData[0].get(), path[0].get());
}

TEST_F(PrankTest, EnemyTriggersReactOnlyToGloomling) {
  patrolling();
  auto trigger = [&](const char* name, eng::Vec3 at) -> eng::GameObject& {
    auto& o = world.createObject(name);
    o.setLayer(enemy_test::layer("Trigger"));
    o.transform().setPosition(at);
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1.5f, 2, 1.5f};
    return o;
  };
  // The blanket lies where the player walks first, then Gloomling.
  auto& blanket = trigger("Blanket", {3, 0, 0});
  blanket.addComponent<BlanketTrigger>();
  int reached = 0;
  BlanketTrigger::OnReachedAtRoom.add([&] { ++reached; });
  // The player stands in the volume first, to show that the trigger looks at who enters it. He is
  // then moved away so that the next one in is Gloomling.
  teleportPlayer({3, 0, 0});
  run(0.2f);
  EXPECT_EQ(reached, 0);
  teleportPlayer({0, 0, -20});
  ASSERT_TRUE(runUntil([&] { return reached == 1; }, 10));
  // 4.9 s and 5.1 s enclose the five seconds between his arrival and the win.
  run(4.9f);
  EXPECT_FALSE(won());
  run(0.2f);
  EXPECT_TRUE(won());
  // The event is static and outlives the test, while the handler refers to the local reached, so
  // it has to be emptied before that local goes.
  BlanketTrigger::OnReachedAtRoom = {};
}

TEST_F(PrankTest, SmallEnemyTriggersChangeWhatTheySayWhenGloomlingWalksIn) {
  const char* kinds[] = {"dead look", "shower", "stare", "wrecked floor"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    fresh();
    patrolling();
    auto& o = world.createObject("Trigger");
    o.setLayer(enemy_test::layer("Trigger"));
    o.transform().setPosition({3, 0, 0});
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {1.5f, 2, 1.5f};
    // Made for every kind, not just for the shower, so that the checks after the player's visit
    // can be the same for all four.
    auto& shower = world.createObject("Shower");
    int frights = 0;
    const std::string k = kind;
    if (k == "dead look") o.addComponent<ChangeChildBodyColor>();
    if (k == "shower") o.addComponent<DisableShower>().Shower = &shower;
    if (k == "stare") o.addComponent<VandalizeAnimationChange>();
    if (k == "wrecked floor") {
      o.addComponent<VandalizeFloorReaction>();
      VandalizeFloorReaction::fearAnimationCake.add([&] { ++frights; });
    }
    // The player walking through first changes nothing.
    teleportPlayer({3, 0, 0});
    run(0.3f);
    EXPECT_TRUE(shower.activeSelf());
    EXPECT_FALSE(patrol->DieMode->activeSelf());
    EXPECT_EQ(frights, 0);
    teleportPlayer({0, 0, -20});
    // Each kind shows its reaction in its own way: the dead look swaps his two models, the shower
    // goes off, the stare puts him in the idle state, and the wrecked floor calls its handler once
    // and stops him.
    auto reacted = [&] {
      if (k == "dead look") return patrol->DieMode->activeSelf() && !patrol->SimpleMode->activeSelf();
      if (k == "shower") return !shower.activeSelf();
      if (k == "stare") return state() == static_cast<int>(Enemy_States::IDLE);
      return frights == 1 && agent->speed == 0;
    };
    ASSERT_TRUE(runUntil(reacted, 10)) << "when Gloomling walks in";
    // The volume reaches 0.75 from its centre, so this shows that he reacted on entering it and
    // not from further along his patrol.
    EXPECT_LT(eng::Vec3::distance(gloomling->transform().position(), {3, 0, 0}), 1.3f);
    if (k == "wrecked floor") {
      run(5.1f);
      EXPECT_TRUE(won());
      // Each pass has its own frights, so the handler that refers to it must be gone before the
      // next kind starts.
      VandalizeFloorReaction::fearAnimationCake = {};
    }
  }
}

TEST_F(PrankTest, ChandelierFallsOnlyWhileTheCatIsThere) {
  for (bool catThere : {false, true}) {
    SCOPED_TRACE(catThere ? "cat in place" : "no cat");
    fresh();
    patrolling();
    auto& chandelier = world.createObject("Chandelier");
    // The trigger below is given the cat but no reference to the chandelier, which carries this
    // tag.
    chandelier.setTag("Chandler");
    chandelier.transform().setPosition({3, 4, 8});
    chandelier.addComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& body = chandelier.addComponent<eng::Rigidbody>();
    // The chandelier hangs at y = 4 with its gravity off, so it can only start to fall once
    // something turns gravity on.
    body.setGravity(false);
    auto& cat = world.createObject("Cat");
    cat.setActive(catThere);
    auto& o = world.createObject("UnderChandelier");
    o.setLayer(enemy_test::layer("Trigger"));
    o.transform().setPosition({3, 0, 0});
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.5f, 3, 1.5f};
    o.addComponent<Gravity>().cat = &cat;
    // One wait has to cover his walk to x = 3, the fall and the win, and without the cat it is the
    // time in which nothing may happen.
    run(8);
    // Half a unit of drop already counts as fallen. Comparing with catThere checks both passes:
    // below 3.5 with the cat, still above it without.
    EXPECT_EQ(chandelier.transform().position().y < 3.5f, catThere);
    EXPECT_EQ(won(), catThere);
  }
}

}  // namespace
