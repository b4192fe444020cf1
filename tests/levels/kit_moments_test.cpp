// Each moment a kit component can act at, on a table of components: the first frame (once), an
// activation or deactivation (every time), a delay (after it, on scaled time, surviving the owner's
// deactivation), a trigger entry or exit (tag tested), and coming into view (every time).

#include <functional>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "kit_fixture.h"
#include "levels/kit_switches.h"
#include "levels/kit_timers.h"
#include "levels/kit_triggers.h"
#include "levels/kit_visibility.h"

namespace kit_test {
namespace {

using Wire = std::function<void(eng::GameObject& owner, eng::GameObject& target)>;

// One row of the first-frame table. The expected result is not stored: it is the opposite of
// targetStartsOn.
struct SwitchCase {
  const char* name;
  Wire wire;
  bool targetStartsOn;  // the target's state before the moment; the moment flips it
};

TEST_F(KitTest, FirstFrameSwitchesActOnceOnly) {
  const SwitchCase cases[] = {
      {"ObjectDisabler", [](auto& o, auto& t) { o.template addComponent<ObjectDisabler>().ObjecttoDisable = &t; }, true},
      {"objectEnabler", [](auto& o, auto& t) { o.template addComponent<objectEnabler>().ObjectToEnable = &t; }, false},
      {"temp15", [](auto& o, auto& t) { o.template addComponent<temp15>().ObjecTobeOn = &t; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& target = object(std::string(c.name) + "Target", c.targetStartsOn);
    // Inactive until wired, so the component's first frame cannot come before its target is
    // assigned.
    auto& owner = object(c.name, false);
    c.wire(owner, target);
    owner.setActive(true);
    EXPECT_EQ(target.activeSelf(), c.targetStartsOn) << "acts in the first-frame pass, not at creation";
    frames(1);
    EXPECT_EQ(target.activeSelf(), !c.targetStartsOn);
    // Puts the target back by hand so that a second action would show. For ObjectDisabler the
    // target goes on, off after the first frame, on again here, and must still be on two frames
    // after the owner is reactivated.
    target.setActive(c.targetStartsOn);
    owner.setActive(false);
    owner.setActive(true);
    frames(2);
    EXPECT_EQ(target.activeSelf(), c.targetStartsOn) << "a second activation is no second first frame";
  }
}

TEST_F(KitTest, ActivationAndDeactivationSwitchesActEveryTime) {
  struct Case {
    const char* name;
    Wire wire;
    bool onActivate;   // acts when activated (else when deactivated)
    bool targetAfter;  // the target's state after the moment
  };
  // ObectDisabler has two rows because it acts both ways: its target goes off when the owner is
  // activated and on when the owner is deactivated.
  const Case cases[] = {
      {"Temp11", [](auto& o, auto& t) { o.template addComponent<Temp11>().ObjecttoDisable = &t; }, true, false},
      {"ObectDisabler on", [](auto& o, auto& t) { o.template addComponent<ObectDisabler>().Object = &t; }, true, false},
      {"ObectDisabler off", [](auto& o, auto& t) { o.template addComponent<ObectDisabler>().Object = &t; }, false, true},
      {"Temp12", [](auto& o, auto& t) { o.template addComponent<Temp12>().ObjectToEnableonDisable = &t; }, false, true},
      {"ObjectEnablerOnDisable", [](auto& o, auto& t) { o.template addComponent<ObjectEnablerOnDisable>().ObjectToEnable = &t; }, false, true},
      {"oBJECTdISABLEONdISABLE", [](auto& o, auto& t) { o.template addComponent<oBJECTdISABLEONdISABLE>().effect = &t; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& target = object(std::string(c.name) + " target", !c.targetAfter);
    // The owner starts on the other side of the moment. Temp12 acts on deactivation, so its owner
    // starts active, and switching it off must turn the target on.
    auto& owner = object(c.name, !c.onActivate);
    c.wire(owner, target);
    for (int round = 0; round < 2; ++round) {
      // Reset in every round, since the previous round and the owner's return trip may both have
      // changed the target. Without it the second round could pass with nothing having happened.
      target.setActive(!c.targetAfter);
      owner.setActive(c.onActivate);  // the moment
      // Checked with no frame in between, so the switch has to act within the setActive call.
      EXPECT_EQ(target.activeSelf(), c.targetAfter) << "round " << round;
      owner.setActive(!c.onActivate);
    }
  }
}

TEST_F(KitTest, CheckSwitchesItselfOffOutsideLevelOneAtEveryActivation) {
  for (int lvl : {1, 3}) {
    SCOPED_TRACE(lvl);
    Constant::CurrLevel = lvl;
    auto& o = object("Check" + std::to_string(lvl));
    o.addComponent<Check>();
    // The object was already active when Check was added; switching it off and on gives a full
    // activation with the component in place.
    o.setActive(false);
    o.setActive(true);
    // At level 3 the object is already off again when setActive(true) returns, so callers cannot
    // rely on it being active after that call.
    EXPECT_EQ(o.activeSelf(), lvl == 1);
    o.setActive(true);
    EXPECT_EQ(o.activeSelf(), lvl == 1) << "re-activated outside level 1 it goes off again at once";
  }
}

// One row of the delay table. The wire function returns the object to watch because that is not
// always a separate target: DisableSray switches off its own owner.
struct DelayCase {
  const char* name;
  std::function<eng::GameObject*(KitTest&, eng::GameObject& owner)> wire;  // returns the object to watch
  double delay;
  bool watchedBefore, watchedAfter;
};

TEST_F(KitTest, DelayedSwitchesActWhenTheirDelayEnds) {
  const DelayCase cases[] = {
      {"ActivatingDemo", [](KitTest& f, auto& o) {
         auto& next = f.object("Next", false);
         auto& c = o.template addComponent<ActivatingDemo>();
         c._time = 1.5f;
         c.nextObj = &next;
         return &next;
       }, 1.5, false, true},
      {"EnableObject", [](KitTest& f, auto& o) {
         // Created active, yet the row expects it off before the delay ends. EnableObject
         // therefore has to hide its object first and bring it back after 2 s.
         auto& box = f.object("BoxButton");
         auto& c = o.template addComponent<EnableObject>();
         c.Object = &box;
         c.Time = 2;
         return &box;
       }, 2, false, true},
      {"EnableObjectWithDelay", [](KitTest& f, auto& o) {
         auto& t = f.object("Delayed", false);
         auto& c = o.template addComponent<EnableObjectWithDelay>();
         c.objectToEnable = &t;
         c.objectEnableTime = 0.75f;
         return &t;
       }, 0.75, false, true},
      {"SnoringSound", [](KitTest& f, auto& o) {
         // No time is set in this row, so the 2.5 s is the component's own delay. The same goes
         // for the 4 s of DisableSray and the 2 s of Level6Cutout; changing one of those defaults
         // means changing its row.
         auto& t = f.object("Snore", false);
         o.template addComponent<SnoringSound>().snoring = &t;
         return &t;
       }, 2.5, false, true},
      {"DisableSray", [](KitTest&, auto& o) {
         o.template addComponent<DisableSray>();
         return &o;
       }, 4, true, false},
      {"Level6Cutout", [](KitTest& f, auto& o) {
         auto& p2 = f.object("Part2", false);
         auto& c = o.template addComponent<Level6Cutout>();
         c.part2 = &p2;
         return &p2;
       }, 2, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = object(c.name, false);
    eng::GameObject* watched = c.wire(*this, owner);
    owner.setActive(true);
    frames(1);
    // The two checks bracket the delay. For 1.5 s the first falls at about 1.42 s, counting the
    // opening frame, and the second at about 1.62 s. A delay that drifts by more than about a
    // tenth of a second fails one of them.
    seconds(c.delay - 0.1);
    EXPECT_EQ(watched->activeSelf(), c.watchedBefore) << "not yet";
    seconds(0.2);
    EXPECT_EQ(watched->activeSelf(), c.watchedAfter);
  }
}

TEST_F(KitTest, DelaysStandStillAtTimeScaleZeroAndSurviveTheirOwnersDeactivation) {
  auto& t = object("Later", false);
  auto& owner = object("Timer", false);
  auto& c = owner.addComponent<EnableObjectWithDelay>();
  c.objectToEnable = &t;
  c.objectEnableTime = 1;
  owner.setActive(true);
  owner.setActive(false);  // the call is already scheduled
  world.setTimeScale(0);
  // Frames still run at time scale zero, for three times the delay, but none of that time may
  // count towards it.
  seconds(3);
  EXPECT_FALSE(t.activeSelf()) << "frozen with the game's time";
  world.setTimeScale(1);
  // The scale was zero from before the first frame, so the whole second is still outstanding and
  // has to pass now.
  seconds(1.1);
  EXPECT_TRUE(t.activeSelf());
}

TEST_F(KitTest, ChildUnHideBugFixTurnsItsThingOnOnce) {
  auto& thing = object("Thing", false);
  auto& owner = object("Fix");
  auto& c = owner.addComponent<ChildUnHideBugFix>();
  c.ThingTobeOn = &thing;
  // 9.9 s and then 0.2 s more bracket a delay of 10 s, which the component sets itself.
  seconds(9.9);
  EXPECT_FALSE(thing.activeSelf());
  seconds(0.2);
  EXPECT_TRUE(thing.activeSelf());
  EXPECT_TRUE(c.eventfired);
  // Switched off by hand so that the repeated call would be noticed: once eventfired is set,
  // TURNONTHING must leave the thing as it is.
  thing.setActive(false);
  c.TURNONTHING();  // an animation calling it again
  EXPECT_FALSE(thing.activeSelf());
}

TEST_F(KitTest, TriggersTestTheTagOfWhatEnters) {
  auto& player = object("Walker");
  player.setTag("Player");
  auto& enemy = object("Chaser");
  enemy.setTag("Enemy");
  // Left without a tag on purpose; it stands for anything that is neither the player nor
  // Gloomling.
  auto& stranger = object("Box");

  auto& shown = object("Shown", false);
  auto& enabler = object("Enabler");
  enabler.addComponent<CollisionObjectEnabler>().ObjectToEnable = &shown;
  auto& a = object("A", false);
  auto& b = object("B", false);
  auto& activation = object("Activation");
  auto& tao = activation.addComponent<TriggerActivationObject>();
  tao.ObjectsToBeEnabled = {eng::Ref<eng::GameObject>(a), eng::Ref<eng::GameObject>(b)};
  auto& box = activation.addComponent<eng::BoxCollider>();
  box.isTrigger = true;
  auto& cin = object("Cin", false);
  auto& cinTrigger = object("CinTrigger");
  cinTrigger.addComponent<EnableCinematic>().Cinematic = &cin;
  auto& boundary = object("Boundary");
  auto& remover = object("Remover");
  remover.addComponent<RemoveBoundary>().Boundary = &boundary;

  // The untagged object goes first, while every target is still in its starting state. The loop
  // calls each component on the four owners, the box collider included, so onTriggerEnter must be
  // harmless on components that do not react to it.
  for (auto* comp : {&enabler, &activation, &cinTrigger, &remover})
    for (auto& c : comp->components()) c->onTriggerEnter(stranger.transform());
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(cin.activeSelf());
  EXPECT_TRUE(boundary.activeSelf());

  // The handlers are called directly, with no bodies moved and no frames run, so only the tag test
  // and its effect are covered, not the collision detection. The first two triggers answer to the
  // player, the last two to the enemy.
  enabler.getComponent<CollisionObjectEnabler>()->onTriggerEnter(player.transform());
  tao.onTriggerEnter(player.transform());
  cinTrigger.getComponent<EnableCinematic>()->onTriggerEnter(enemy.transform());
  remover.getComponent<RemoveBoundary>()->onTriggerEnter(enemy.transform());
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_TRUE(a.activeSelf() && b.activeSelf());
  EXPECT_TRUE(log.contains("HIT WITH COLLIDER"));
  // With its collider disabled the zone cannot be entered a second time.
  EXPECT_FALSE(box.enabled()) << "its volume is spent";
  EXPECT_TRUE(cin.activeSelf());
  EXPECT_FALSE(boundary.activeSelf());

  // The player walking into the Gloomling-only triggers does nothing.
  cin.setActive(false);
  // The scene was switched off again just before, otherwise a wrong reaction to the player could
  // not be told from the enemy's earlier entry.
  cinTrigger.getComponent<EnableCinematic>()->onTriggerEnter(player.transform());
  EXPECT_FALSE(cin.activeSelf());
}

TEST_F(KitTest, LeavingTriggersAndOneShotTriggersSwitchThemselvesOff) {
  auto& player = object("Walker");
  player.setTag("Player");
  auto& keypad = object("Keypad");
  auto& leave = object("KeypadZone");
  leave.addComponent<level1New2>().Keypad = &keypad;
  auto& sound = object("Talk");
  auto& talk = sound.addComponent<eng::SoundSource>();
  // Without this the clip could start by itself, and isPlaying below would prove nothing about
  // SelfTalkOnStart.
  talk.playOnAwake = false;
  talk.setClip("scream");
  auto& self = object("SelfTalk");
  self.addComponent<SelfTalkOnStart>().selfTalkDialogue = &talk;
  auto& entrance = object("Entrance", false);
  auto& exit = object("Exit");
  exit.addComponent<ExitCollider>().entranceCollider = &entrance;

  leave.getComponent<level1New2>()->onTriggerEnter(player.transform());
  EXPECT_TRUE(keypad.activeSelf()) << "entering is not leaving";
  leave.getComponent<level1New2>()->onTriggerLeave(player.transform());
  EXPECT_FALSE(keypad.activeSelf());
  // The sound source sits on its own object, Talk, so the trigger can switch itself off in the
  // same call without cutting off the clip it has just started.
  self.getComponent<SelfTalkOnStart>()->onTriggerLeave(player.transform());
  EXPECT_TRUE(talk.isPlaying());
  EXPECT_FALSE(self.activeSelf());
  // Slowed down first so that the return to normal speed can be seen when the exit is left.
  world.setTimeScale(0.5f);
  exit.getComponent<ExitCollider>()->onTriggerEnter(player.transform());
  EXPECT_TRUE(entrance.activeSelf());
  EXPECT_FALSE(exit.activeSelf());
  // By now the exit object has switched itself off. Its leave handler must still restore the time
  // scale, or the game would stay at half speed.
  exit.getComponent<ExitCollider>()->onTriggerLeave(player.transform());
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
}

TEST_F(KitTest, VisibilityHooksActEachTimeTheObjectComesIntoView) {
  auto& figure = object("Figure");
  auto& anim = figure.addComponent<eng::Animator>();
  anim.setEnabled(false);
  auto& voice = figure.addComponent<eng::SoundSource>();
  voice.playOnAwake = false;
  voice.setClip("scream");
  auto& reply = figure.addComponent<eng::SoundSource>();
  reply.playOnAwake = false;
  reply.setClip("scream");
  auto& hook = figure.addComponent<Level1PlayAnimOnvisible>();
  hook.myAnim = &anim;
  hook.mySound = &voice;
  hook.sonReply = &reply;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The animator and both sounds are put back before each round, so the second pass shows that
    // the hook acts again and is not just leaving earlier results in place.
    anim.setEnabled(false);
    voice.stop();
    reply.stop();
    // Called directly, so the test needs no camera or rendering to bring the figure into view.
    hook.onBecameVisible();
    EXPECT_TRUE(anim.enabled());
    EXPECT_TRUE(voice.isPlaying());
    // 2.9 s and then 3.1 s bracket the three-second wait, which starts afresh in each round.
    seconds(2.9);
    EXPECT_FALSE(reply.isPlaying());
    seconds(0.2);
    EXPECT_TRUE(reply.isPlaying()) << "the son answers three seconds later";
  }
}

TEST_F(KitTest, FixedCameraTakesOverWhenGloomlingArrivesAndSharesOneDeactivationCounter) {
  auto& enemy = object("Chaser");
  enemy.setTag("Enemy");
  auto& roomCam = object("RoomCam", false);
  // Inactive until configured, because TurnOnCamera already acts on activation: it switches off
  // the player's view before anyone has entered the zone.
  auto& zone = object("CameraZone", false);
  auto& c = zone.addComponent<TurnOnCamera>();
  c.CameraToOn = &roomCam;
  c.CameraToOff = mainCamera;
  c.IsDisableObjects = true;
  c.disabletry = 2;
  zone.setActive(true);
  EXPECT_FALSE(view->activeSelf()) << "the player's view freezes while the camera waits";
  c.onTriggerEnter(enemy.transform());
  EXPECT_TRUE(roomCam.activeSelf());
  EXPECT_FALSE(mainCamera->activeSelf());
  EXPECT_FALSE(items->activeSelf()) << "controls off";

  // The counter is shared by every instance for the whole run: only the first deactivation after
  // the app starts is skipped.
  TurnOnCamera::deactivations = 1;
  auto& other = object("OtherZone", false);
  // Neither camera is assigned here, so this instance must get through activation and deactivation
  // with both unset.
  auto& c2 = other.addComponent<TurnOnCamera>();
  c2.IsDisableObjects = true;
  c2.disabletry = 2;
  c2.DisablePlayerCam = false;
  other.setActive(true);
  // Two different instances are switched off in turn. With a counter per instance the other zone's
  // deactivation would be a first one too and would be skipped, leaving the controls off.
  zone.setActive(false);
  EXPECT_FALSE(items->activeSelf()) << "the first deactivation is skipped";
  other.setActive(false);
  EXPECT_TRUE(items->activeSelf()) << "every later one gives the controls back";
  // Two deactivations have raised the counter only by one, from 1 to the disabletry of 2.
  EXPECT_EQ(TurnOnCamera::deactivations, 2);
}

}  // namespace
}  // namespace kit_test
