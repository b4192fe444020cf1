// The house's effects and the room hazards on a small stage: thunder flashes and their sound, the
// indoor scares that only count time indoors, the shock, the flying objects and the weapons, with the
// level lost (or won) through the HUD when each should.
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "game/preference_manager.h"
#include "interaction/glue_placer.h"
#include "kit_fixture.h"
#include "levels/effects_exterior.h"
#include "levels/effects_flying_objects.h"
#include "levels/effects_indoor.h"
#include "levels/effects_manager.h"
#include "levels/effects_throw_weapon.h"
#include "player/in_house_trigger.h"
#include "player/ray_cast_from_player.h"

namespace {

using kit_test::KitTest;

// Adds the player's lookup and the two outcomes of a level to the kit. Losing and winning are read
// from the HUD, so the tests built on this judge a hazard by what it does to the level and not by
// its inner state.
class EffectsTest : public KitTest {
 public:
  eng::GameObject* player() { return world.findWithTag("Player"); }
  // The collider handed to the triggers as the one that walked in. It is added only when the
  // player has none, so repeated calls pass the same collider on entering and on leaving. The
  // scene must already hold an object tagged Player.
  eng::Component& playerBody() {
    eng::GameObject& p = *player();
    if (auto* c = p.getComponent<eng::BoxCollider>()) return *c;
    return p.addComponent<eng::BoxCollider>();
  }
  bool failed() const { return hud->LevelFailScreen->activeSelf(); }
  // Either sign is enough: the win screen showing, or the HUD's completed flag.
  bool won() const { return hud->LevelWinScreen->activeSelf() || hud->isLevelCompleted; }
};

// The lightning light watched frame by frame over one minute of thunder.
struct FlashWatch {
  int switchesOn = 0, switchesOff = 0;
  bool lastOn = false;
  // Counts changes, not frames: on, on, off gives one switch-on and one switch-off. Because lastOn
  // starts false, a light that is already on at the first look counts as a switch-on.
  void see(bool on) {
    if (on && !lastOn) ++switchesOn;
    if (!on && lastOn) ++switchesOff;
    lastOn = on;
  }
};

TEST_F(EffectsTest, ThunderFlashesAnEvenNumberOfTimesEndsDarkAndWaitsItsTurn) {
  // Fixed seeds make the random waits and step counts the same on every run. The seed is set
  // before the component exists, so its draws follow from it.
  for (uint64_t seed : {1ull, 7ull, 42ull, 1234ull, 99991ull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    eng::random().setSeed(seed);
    auto& sky = object("Sky" + std::to_string(seed));
    auto& light = object("Lightning", false, &sky);
    auto& thunder = sky.addComponent<ExteriorEffect>();
    thunder.thunderLigt = &light;

    // Nothing before the first draw's earliest moment (8 s).
    FlashWatch watch;
    // 474 frames at 60 a second, just short of the 8 s mark.
    for (int f = 0; f < 7.9 * 60; ++f) {
      frames(1);
      watch.see(light.activeSelf());
    }
    EXPECT_EQ(watch.switchesOn, 0);
    int lastDone = 0, lastOn = 0;
    // The minute begins where the quiet stretch ended, so it covers 7.9 s to 67.9 s after the sky
    // was built.
    for (int f = 0; f < 60 * 60; ++f) {
      frames(1);
      watch.see(light.activeSelf());
      if (thunder.flashesDone() != lastDone) {
        // A flash just ended: the light is off and it came on 1 to 4 times (2 to 8 steps).
        EXPECT_FALSE(light.activeSelf());
        // lightOnCount() is a running total over all flashes, so the total at the end of the
        // previous flash is taken off.
        const int on = thunder.lightOnCount() - lastOn;
        EXPECT_GE(on, 1);
        EXPECT_LE(on, 4);
        // Each lit step is paired with a dark one, which is why a flash ends dark: three
        // switch-ons mean six iterations.
        EXPECT_EQ(static_cast<int>(thunder.thunderIterations), 2 * on);
        lastDone = thunder.flashesDone();
        lastOn = thunder.lightOnCount();
      }
    }
    // The first comes by 19 s and the next every 10 to 19 s plus the flash (at most 4 s).
    EXPECT_GE(thunder.flashesDone(), 3);
    // Even with flashes of no length, starts at 8, 18, 28, 38, 48 and 58 s make six, and a seventh
    // at 68 s falls after the last frame watched.
    EXPECT_LE(thunder.flashesDone(), 6);
    // Takes this seed's thunder off the stage before the next seed builds its own sky.
    sky.setActive(false);
  }
}

TEST_F(EffectsTest, ThunderIsHeardOnlyWithMusicOnAndItsSpeakerActiveButTheFlashAlwaysShows) {
  // The sound sits on a child of the speaker, so speakerActive silences it through its parent
  // while the sound's own object stays on.
  struct Case {
    int music;
    bool speakerActive;
    bool heard;
  } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + (c.speakerActive ? " speaker on" : " speaker off"));
    PreferenceManager::SetMusicStatus(c.music);
    auto& sky = object("Sky");
    auto& light = object("Lightning", false, &sky);
    auto& speaker = object("Speaker", c.speakerActive, &sky);
    auto& boom = object("Boom", true, &speaker);
    auto& sound = boom.addComponent<eng::SoundSource>();
    // With play-on-awake left on, the sound could start without the thunder and isPlaying() would
    // prove nothing.
    sound.playOnAwake = false;
    sound.setClip("scream");
    auto& thunder = sky.addComponent<ExteriorEffect>();
    thunder.thunderLigt = &light;
    thunder.ThunderSound = &sound;
    frames(1);
    // Starting the flash by hand skips the random wait of at least 8 s. One frame has run first,
    // and two more are enough to reach the first lit step.
    thunder.EnableThunderEffect();
    frames(2);
    EXPECT_TRUE(light.activeSelf()) << "the first step of a flash is lit";
    EXPECT_EQ(sound.isPlaying(), c.heard);
    sky.setActive(false);
  }
}

// Both scares start switched off under one root, so an active object means its scare is running.
// The manager's references are set by hand, and no frame runs here, so a test can still choose the
// effect before time passes.
class IndoorScaresTest : public EffectsTest {
 public:
  EffectsManager* effects = nullptr;
  eng::GameObject* jerk = nullptr;
  eng::GameObject* spirit = nullptr;
  eng::Light* bulb = nullptr;
  void SetUp() override {
    EffectsTest::SetUp();
    auto& root = object("Effects");
    jerk = &object("LightJerk", false, &root);
    jerk->addComponent<LightJerkEffect>();
    bulb = &jerk->addComponent<eng::Light>();
    // The stutter plays with this light, and the value set here is the one expected back when it
    // ends.
    bulb->intensity = 1.5f;
    spirit = &object("Spirit", false, &root);
    spirit->addComponent<Spirit>();
    effects = &root.addComponent<EffectsManager>();
    effects->LightJerk = jerk;
    effects->Spirit = spirit;
  }
};

TEST_F(IndoorScaresTest, ALightJerkCountsOnlyIndoorTimeAndResumesWhereItStopped) {
  eng::random().setSeed(5);
  // By now the manager has made its first choice. The assert stops the test if that was not the
  // light, since everything below reads the light's timer.
  seconds(8.1);
  ASSERT_EQ(effects->CurrentEffect, "LIGHT");
  // The target is drawn at random, so the later waits are worked out from it and not from a fixed
  // number.
  const int target = effects->LightJerkTargetTimer;
  EXPECT_GE(target, 25);
  EXPECT_LE(target, 34);

  seconds(120);  // outside the whole time
  EXPECT_FALSE(jerk->activeSelf());
  EXPECT_FLOAT_EQ(effects->LightJerkCurrenttimer, 0);

  // Going outside pauses the timer and does not clear it: ten seconds indoors are still there,
  // unchanged, after a minute outdoors.
  effects->SetInHouse(true);
  seconds(10);
  effects->SetInHouse(false);
  const float kept = effects->LightJerkCurrenttimer;
  EXPECT_NEAR(kept, 10, 0.05);
  seconds(60);
  EXPECT_FLOAT_EQ(effects->LightJerkCurrenttimer, kept);

  effects->SetInHouse(true);
  // Ten seconds are already counted. With a target of 30, this stops at 29.8 s of indoor time and
  // the next 0.4 s carries it to 30.2 s.
  seconds(target - 10 - 0.2);
  EXPECT_FALSE(jerk->activeSelf()) << "not before the indoor time reaches the target";
  seconds(0.4);
  EXPECT_TRUE(jerk->activeSelf());
  EXPECT_TRUE(effects->LightJerkDone);
  seconds(1.0);
  EXPECT_TRUE(jerk->activeSelf()) << "one jerk at a time: nothing re-arms it before its end";
  EXPECT_NEAR(effects->LightJerkCurrenttimer, target, 0.05) << "the done jerk holds its timer";

  // The stutter ends by itself: the light is whole again, the object goes and a fresh 25..34 s
  // timer starts.
  seconds(0.8);
  // The last check found the jerk still on about 1.2 s after it began, and this one comes at about
  // 2 s, so the stutter ended in between. That is why the new timer must read less than 0.8 s.
  EXPECT_FALSE(jerk->activeSelf());
  EXPECT_FLOAT_EQ(bulb->intensity, 1.5f);
  EXPECT_FALSE(effects->LightJerkDone);
  EXPECT_LT(effects->LightJerkCurrenttimer, 0.8f) << "counting again from the end of the stutter";
  EXPECT_GE(effects->LightJerkTargetTimer, 25);
  EXPECT_LE(effects->LightJerkTargetTimer, 34);
}

TEST_F(IndoorScaresTest, ASpiritStartedByTheLevelShowsForThreeSecondsThenTheLightJerksTakeOver) {
  // The effect and its target are set directly, as a level would, so no random draw is involved.
  // The checks fall at 2.9, 3.1, 5.9 and 6.2 s, which brackets a spirit shown from 3 s to 6 s.
  effects->CurrentEffect = "SPIRIT";
  effects->SpiritTargetTimer = 3;
  effects->SetInHouse(true);
  seconds(2.9);
  EXPECT_FALSE(spirit->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(spirit->activeSelf());
  seconds(2.8);
  EXPECT_TRUE(spirit->activeSelf());
  seconds(0.3);
  EXPECT_FALSE(spirit->activeSelf());
  EXPECT_EQ(effects->CurrentEffect, "LIGHT");
  bool spiritAgain = false, jerked = false;
  // Looked at on every frame, since a jerk lasts under two seconds and a single look at the end
  // could miss it. With a target of at most 34 s, one minute indoors has room for at least one.
  for (int f = 0; f < 60 * 60; ++f) {
    frames(1);
    spiritAgain |= spirit->activeSelf();
    jerked |= jerk->activeSelf();
  }
  EXPECT_FALSE(spiritAgain) << "the spirit runs only until the first re-arming";
  EXPECT_TRUE(jerked);
}

TEST_F(IndoorScaresTest, TheHouseTriggerTellsTheEffectsWhereThePlayerIs) {
  auto& house = object("InHouse");
  auto& trigger = house.addComponent<InHouseTrigger>();
  // The trigger is called directly, so no physics step is needed. Nothing here hands it the
  // manager; it has to reach the one in the scene by itself.
  trigger.onTriggerEnter(playerBody());
  EXPECT_TRUE(effects->inhouse);
  trigger.onTriggerLeave(playerBody());
  EXPECT_FALSE(effects->inhouse);
}

TEST_F(EffectsTest, TouchingALiveObjectJoltsTheViewForAMoment) {
  auto& wire = object("LiveWire");
  wire.addComponent<APPLYSHOCK>();
  // Without an ElectricJerk in the scene the touch is refused on the log, naming the object.
  wire.getComponent<APPLYSHOCK>()->DoShock();
  // The refused touch leaves the wire usable: the same object works below once the view has its
  // ElectricJerk.
  EXPECT_TRUE(log.containsSubstring("APPLYSHOCK on 'LiveWire' (level 3)"));

  auto& jolt = view->addComponent<ElectricJerk>();
  auto& ray = player()->addComponent<RayCastFromPlayer>();
  // Set by hand, so the button acts on the wire without a ray having to hit it.
  ray.RaycastItem = &wire;
  ray.InterectionButton();
  EXPECT_TRUE(jolt.jerking());
  seconds(0.7);
  EXPECT_FALSE(jolt.jerking());
}

// Three plates hang under the room as children, bobbing triggers until they are thrown. The
// handler gets them in its list, while the point to throw at is found by name.
class DiningRoomTest : public EffectsTest {
 public:
  FlyingObjectsHandler* room = nullptr;
  std::vector<FlyingObject*> plates;
  eng::GameObject* target = nullptr;
  void SetUp() override {
    EffectsTest::SetUp();
    // Must exist under this exact name before the handler is added, because the handler looks it
    // up then and logs an error if it is missing.
    target = &object("targetForFloatingObjects");
    target->transform().setPosition({0, 1.5f, 0});
    auto& dining = object("DiningRoom");
    for (int i = 0; i < 3; ++i) {
      auto& p = object("Plate" + std::to_string(i), true, &dining);
      p.transform().setPosition({4.0f + i, 1.2f, 2.0f});
      // Starts as a trigger so that the throw can be seen to make it solid.
      p.addComponent<eng::BoxCollider>().isTrigger = true;
      auto& f = p.addComponent<FlyingObject>();
      f.moveSpeed = 0.3f;
      f.move_Y_Offset = 0.15f;
      f.rotateAngle = {0, 30, 0};
      plates.push_back(&f);
    }
    room = &dining.addComponent<FlyingObjectsHandler>();
    for (auto* f : plates) room->flyingObjects.push_back(f);
    frames(1);
  }
};

TEST_F(DiningRoomTest, PlatesBobBetweenTheirTwoHeightsAtTheirSpeed) {
  FlyingObject& f = *plates[0];
  // The two heights lie one offset above and below where the plate was placed: 1.2 + 0.15 and 1.2
  // - 0.15.
  EXPECT_NEAR(f.pointA.y, 1.35f, 1e-4);
  EXPECT_NEAR(f.pointB.y, 1.05f, 1e-4);
  // Both start outside the plate's range, on the wrong side, so the first frame replaces them.
  float lo = 10, hi = -10;
  int turns = 0;
  bool wasReverse = f.reverseMove;
  for (int i = 0; i < 4 * 60; ++i) {  // 4 s: 1 s per leg of 0.3 at 0.3 units/s
    frames(1);
    const float y = f.transform().position().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    if (f.reverseMove != wasReverse) ++turns;
    wasReverse = f.reverseMove;
    // The bobbing is purely vertical.
    EXPECT_FLOAT_EQ(f.transform().position().x, 4.0f);
  }
  EXPECT_NEAR(hi, 1.35f, 1e-3);
  EXPECT_NEAR(lo, 1.05f, 1e-3);
  // Four seconds hold four legs, so there are three or four turns depending on where in a leg the
  // plate begins.
  EXPECT_GE(turns, 3);
  EXPECT_LE(turns, 4);
}

TEST_F(DiningRoomTest, EnteringFreezesThePlayerThrowsAfterOneSecondAndLosesTheLevelAfterFour) {
  // Nothing in the setup assigned this point, so it proves the lookup by name.
  ASSERT_EQ(room->pointToThrow.get(), &target->transform());
  room->onTriggerEnter(playerBody());
  EXPECT_TRUE(room->playerCollide);
  EXPECT_FALSE(items->activeSelf()) << "the failure flow takes the controls at once";
  EXPECT_FALSE(hintMod->activeSelf());
  seconds(0.9);
  EXPECT_FALSE(room->thrown());
  EXPECT_NE(plates[0]->transform().parent(), nullptr);
  seconds(0.2);
  ASSERT_TRUE(room->thrown());
  // Being thrown means the same for each plate: it leaves the room's hierarchy, stops bobbing,
  // becomes solid and gets a rigidbody that does not fall.
  for (auto* f : plates) {
    EXPECT_EQ(f->transform().parent(), nullptr);
    EXPECT_FALSE(f->moveThisObject);
    EXPECT_EQ(f->speed, 0);
    EXPECT_FALSE(f->gameObject().getComponent<eng::BoxCollider>()->isTrigger);
    ASSERT_NE(f->gameObject().getComponent<eng::Rigidbody>(), nullptr);
    EXPECT_FALSE(f->gameObject().getComponent<eng::Rigidbody>()->gravity);
  }
  // Pulled straight at the point, with no gravity to drop them.
  const eng::Vec3 before = plates[0]->transform().position();
  seconds(0.5);
  const eng::Vec3 after = plates[0]->transform().position();
  EXPECT_LT(eng::Vec3::distance(after, target->transform().position()),
            eng::Vec3::distance(before, target->transform().position()) - 0.01f);
  EXPECT_NEAR(after.y, before.y, 0.05f);
  // This brings the time since entering to 3.9 s, and the next wait to 4.2 s, on either side of
  // the loss at four seconds.
  seconds(2.3);
  EXPECT_FALSE(failed());
  seconds(0.3);
  EXPECT_TRUE(failed()) << "lost four seconds after entering, hit or not";

  // Walking in again changes nothing: the room fires once.
  room->onTriggerEnter(playerBody());
  // A second entry would show up as a newly scheduled throw.
  EXPECT_FALSE(room->isCallPending("ThrowObjects"));
}

TEST_F(DiningRoomTest, TheBatSpendsTheRoomSoWalkingInLaterIsSafe) {
  // The bat's throw sends the plates at the bat (what the placer does) and the room is spent.
  auto& bat = object("Bat");
  // The point has to change before the throw, since it is what the plates are pulled towards.
  room->pointToThrow = eng::Ref<eng::Transform>(bat.transform());
  room->ThrowObjects();
  room->onTriggerEnter(playerBody());
  // Longer than the four seconds a live room takes to lose the level.
  seconds(5);
  EXPECT_FALSE(failed());
  EXPECT_TRUE(controlsShown());
}

TEST_F(DiningRoomTest, ARoomWithoutItsTargetSaysSoAndStillFails) {
  target->setActive(false);
  // The target has to be gone before the new handler is added, or its lookup would still find it.
  // The frame in between lets the removal take effect.
  world.destroy(*target);
  frames(1);
  auto& other = object("Other");
  auto& handler = other.addComponent<FlyingObjectsHandler>();
  EXPECT_TRUE(log.containsSubstring("FlyingObjectsHandler on 'Other' (level 3): the scene has no object named 'targetForFloatingObjects'"));
  handler.flyingObjects.push_back(plates[0]);
  // An empty entry placed after a good one: the throw reports it and the level is still lost on
  // time.
  handler.flyingObjects.push_back({});
  handler.onTriggerEnter(playerBody());
  seconds(4.2);
  EXPECT_TRUE(failed());
  EXPECT_TRUE(log.containsSubstring("a flying object in its list is missing"));
}

// One way for the hazard to end. Exactly one of the two times is positive in each case, and that
// one also sets when the test looks.
struct WeaponCase {
  const char* name;
  bool glued;
  double failAt;  // seconds after switching on; < 0: never
  double winAt;
};

// The hazard is built switched off, because its times count from the moment it is switched on.
// That leaves room to glue the weapons first.
class WeaponsTest : public EffectsTest, public ::testing::WithParamInterface<WeaponCase> {
 public:
  eng::GameObject* hazard = nullptr;
  eng::GameObject* overlay = nullptr;
  std::vector<eng::GameObject*> weapons;
  void SetUp() override {
    EffectsTest::SetUp();
    overlay = &object("HitOverlay", false);
    hud->hitOverlay = overlay;
    object("targetForFloatingObjects").transform().setPosition({0, 1.5f, 0});
    hazard = &object("MurderRoomWeapons", false);
    for (int i = 0; i < 2; ++i) {
      auto& w = object("Knife" + std::to_string(i), true, hazard);
      w.transform().setPosition({3.0f, 1.5f, 1.0f * i});
      auto& col = w.addComponent<eng::BoxCollider>();
      // A disabled collider and a kinematic body hold the knife where it is. Throwing it turns
      // both around, so the test can tell a thrown knife from a resting one.
      col.setEnabled(false);
      w.addComponent<eng::Rigidbody>().kinematic = true;
      weapons.push_back(&w);
    }
    auto& throwing = hazard->addComponent<ThrowWeaponToPlayer>();
    for (auto* w : weapons) throwing.weapons.push_back(w);
  }
};

TEST_P(WeaponsTest, ArmedWeaponsHitThePlayerAndLoseTheLevelGluedOnesWinIt) {
  const WeaponCase& c = GetParam();
  auto* throwing = hazard->getComponent<ThrowWeaponToPlayer>();
  if (c.glued) {
    auto& glue = object("GluePlace");
    auto& placer = glue.addComponent<GluePlacer>();
    placer.throwWeaponToPlayer = hazard;
    // Called directly in place of the player using the glue. It has to come before the hazard is
    // switched on, as it clears the flag that lets the weapons attack.
    placer.OnToolPlaced();
    EXPECT_FALSE(throwing->shouldAttackOnPlayer);
  }
  hazard->setActive(true);
  // The armed case is checked at 2.9 s and 3.2 s, the glued one at 1.9 s and 2.2 s.
  const double first = c.failAt > 0 ? c.failAt : c.winAt;
  seconds(first - 0.1);
  EXPECT_FALSE(failed());
  EXPECT_FALSE(won());
  // At 2.9 s the armed hazard is past its hit and its throw but not yet lost, so both have left
  // their marks. The glued one must show neither.
  EXPECT_EQ(overlay->activeSelf(), !c.glued) << "the hit lands after 1 s";
  for (auto* w : weapons) {
    EXPECT_EQ(w->transform().parent() == nullptr, !c.glued) << "armed weapons are thrown at 2 s";
    EXPECT_EQ(w->getComponent<eng::BoxCollider>()->enabled(), !c.glued);
    EXPECT_EQ(w->getComponent<eng::Rigidbody>()->kinematic, c.glued);
  }
  seconds(0.3);
  // Each outcome is compared with its own case, so an armed hazard must not win and a glued one
  // must not lose.
  EXPECT_EQ(failed(), c.failAt > 0);
  EXPECT_EQ(won(), c.winAt > 0);
}

INSTANTIATE_TEST_SUITE_P(Hazard, WeaponsTest,
                         ::testing::Values(WeaponCase{"armed", false, 3.0, -1}, WeaponCase{"glued", true, -1, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
