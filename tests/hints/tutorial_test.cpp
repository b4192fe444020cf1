// The tutorial steps: each runs once per level run, the stored flags keep the once-only ones from
// running after a restart with the same store, and clearing the store brings them back.
#include <gtest/gtest.h>

#include "enemy/alert_component.h"
#include "enemy/way_point_movement.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "hint_fixture.h"
#include "hints/ghost_indicator_tutorial.h"
#include "hints/manage_level3_tutorials.h"
#include "hints/movement_tutorial.h"
#include "hints/reach_key_room.h"
#include "hints/rotate_collider_tutorial.h"
#include "hints/rotation_tutorial.h"
#include "hints/show_level_objective.h"
#include "hints/show_neighbour_tutorial.h"
#include "hints/show_tutorial_hint.h"
#include "hints/tutorial_panel.h"
#include "player/controller3d_example.h"
#include "scene_fixture.h"

namespace hints_test {
namespace {

// ---- the real levels, across restarts ----

class TutorialRuns : public SceneTest {
 public:
  // Starts level n and closes its story pop-up as the objective button does.
  void play(int n) {
    // load builds a new world, so a reference taken from the previous run is dead after this. The
    // stored preferences stay, apart from the current level that load writes, and that makes a
    // second play(n) behave like a restart.
    load(n);
    frames(2);
    // ShowObjective is a toggle: it closes the pop-up when it is up and opens it when it is not.
    // The two frames before it give the story pop-up time to open.
    get<ShowLevelObjective>("ShowLevelObjective").ShowObjective();
    frames(2);
  }
  // Teleports the player to one metre below the object's position, then runs three frames so that
  // the volume there can notice the overlap and react. obj also finds inactive objects, so heading
  // for a volume that is switched off raises no error.
  void walkTo(const char* path) {
    obj("Player").transform().setPosition(obj(path).transform().position() - eng::Vec3{0, 1, 0});
    frames(3);
  }
};

TEST_F(TutorialRuns, OnceOnlyTutorialsRunOnceAcrossRestartsAndAgainAfterTheStoreIsCleared) {
  struct Tutorial {
    const char* name;
    int level;
    // Plays the step; true when the tutorial ran.
    std::function<bool(TutorialRuns&)> step;
  };
  // Each step gets the fixture as a TutorialRuns& and can use log_, world and the helpers through
  // it because the fixtures make them public: C++ refuses a derived test class protected members
  // reached through a reference to its base.
  const Tutorial tutorials[] = {
      {"ghost indicator overlay", 3,
       [](TutorialRuns& t) {
         t.walkTo("Level03/Tutorials/GhostIndicatorVolume");
         const bool shown = t.obj("HUD/GhostIndicatorTutorial").activeSelf();
         if (shown) {
           EXPECT_EQ(t.world->time().timeScale(), 0.0f);
           t.obj("HUD/GhostIndicatorTutorial/DoneBtn").getComponent<eng::Button>()->press();
           EXPECT_EQ(t.world->time().timeScale(), 1.0f);
           EXPECT_FALSE(t.obj("HUD/GhostIndicatorTutorial").activeSelf());
         }
         return shown;
       }},
      {"key room's first arrival", 3,
       [](TutorialRuns& t) {
         t.obj("Player").transform().setPosition({6, 0, 2.5});
         t.frames(3);
         auto& patrol = t.get<WayPointMovement>("Neighbor");
         // The logged event is the sign of a first arrival, and the patrol's time must agree both
         // ways: 45 with the event, something else without it. The stored status is 1 after either
         // kind of run.
         const bool first = t.log_.contains("event Is:: Level3:EncounterTimeReset45");
         EXPECT_EQ(patrol.enemyInteractionTime == 45, first);
         EXPECT_EQ(PreferenceManager::GetKeyRoomReachStatus(), 1);
         // The log belongs to the fixture and outlives the world that play replaces. Left
         // uncleared, the first run's event would still be found after the restart and the step
         // would wrongly report that it ran again.
         t.log_.clear();
         return first;
       }},
      {"hide tutorial", 5,
       [](TutorialRuns& t) {
         // Taking the last toy switches the wardrobe's lesson on.
         t.obj("Level05/Tutorials/HideVolume").setActive(true);
         t.walkTo("Level05/Tutorials/HideVolume");
         t.run(1.1f);
         const bool shown = t.obj("HUD/HideTutorial").activeSelf();
         if (shown) {
           // Hiding ends the step; Gloomling passing the wardrobe marks it as played.
           t.obj("HideModule/HideControl/HideBtn").getComponent<eng::Button>()->press();
           EXPECT_FALSE(t.obj("HUD/HideTutorial").activeSelf());
           t.obj("Neighbor").transform().setPosition({8.6f, 0, 12.5f});
           t.frames(3);
           EXPECT_EQ(PreferenceManager::getHideTutorialPlayed(), 1);
         }
         // hidePlayer is static, so a new world does not reset it. Without this the next play
         // would begin with the player still counted as hidden from pressing the hide button.
         AlertComponent::hidePlayer = false;
         return shown;
       }},
  };
  for (const Tutorial& tut : tutorials) {
    SCOPED_TRACE(tut.name);
    // The store is cleared before play, not after it, because load writes the level number into
    // that same store.
    eng::prefs().deleteAll(true);
    play(tut.level);
    EXPECT_TRUE(tut.step(*this)) << "first run";
    play(tut.level);
    EXPECT_FALSE(tut.step(*this)) << "after a restart with the same store";
    eng::prefs().deleteAll(true);
    play(tut.level);
    EXPECT_TRUE(tut.step(*this)) << "after the store was cleared";
  }
}

TEST_F(TutorialRuns, TheKeyRoomHandsTheNextHintToTheInventoryTutorial) {
  play(3);
  auto& hints = get<HintManager>("Hint");
  EXPECT_TRUE(obj("Level03/Tutorials/KeyRoom").activeSelf());  // switched on by the manager
  obj("Player").transform().setPosition({6, 0, 2.5});
  frames(3);
  EXPECT_EQ(hints.hintIndex, 1);
  EXPECT_TRUE(obj("Level03/Tutorials/HintPointer").activeSelf());
  EXPECT_FALSE(obj("Level03/Tutorials/KeyRoom").activeSelf());
  // After the key room the hint tutorial volume offers the way to the objective, and stops the player.
  walkTo("Level03/Tutorials/HintTutorialVolume");
  EXPECT_TRUE(log_.contains("event Is:: Level3:InventoryTutorialStart"));
  EXPECT_EQ(PreferenceManager::GetLevel3HintTutorialShown(), 2);
  EXPECT_EQ(get<eng::Text>("HUD/HintMod/HintTutorial/Caption").text, "Use hint to rech Objective");
  EXPECT_EQ(get<Controller3DExample>("Player").movementSpeed, 0);
  // Asking for that hint ends the inventory hint's wait.
  hints.SHOWHINT();
  EXPECT_TRUE(log_.contains("event Is:: Level3:InventoryTutorialEnd"));
  // OnHintUpdate is static too, so anything left in it would outlast this world and reach into the
  // next test.
  EXPECT_TRUE(HintManager::OnHintUpdate.empty());
}

TEST_F(TutorialRuns, AfterAFailureBeforeTheKeyRoomTheHintTutorialIsShownAtOnce) {
  // The counter has to be stored before play, so that the level finds it when it starts; load does
  // not clear it. The second half is the counter-check: with the store emptied the same level
  // starts without the pointer.
  PreferenceManager::SetLevel3FailCounter(1);
  play(3);
  EXPECT_TRUE(obj("Level03/Tutorials/HintPointer").activeSelf());
  EXPECT_EQ(get<HintManager>("Hint").hintIndex, 0);
  eng::prefs().deleteAll(true);
  play(3);
  EXPECT_FALSE(obj("Level03/Tutorials/HintPointer").activeSelf());
}

// ---- single steps on the small player ----

TEST_F(HintsTest, TheWalkStepLetsThePlayerTurnOnlySidewaysAndTheTurnStepStopsThem) {
  Constant::CurrLevel = 1;
  start({"walk", "turn", "collect"});
  auto& walk = world.createObject("WalkStep");
  // The marker hangs under the step's object because reaching it switches off that parent, and the
  // turn step below is built the same way.
  auto& end = world.createObject("WalkEnd", &walk.transform());
  auto& mt = end.addComponent<MovementTutorial>();
  auto& turnStep = world.createObject("TurnStep");
  turnStep.setActive(false);
  mt.target = &turnStep;
  auto& turnTo = world.createObject("TurnTo", &turnStep.transform());
  auto& rct = turnTo.addComponent<RotateColliderTutorial>();
  auto& tool = world.createObject("Tool");
  tool.setActive(false);
  rct.Tool = &tool;
  stepFrames(1);
  EXPECT_EQ(look->horizontalRotationSpeed, 0);
  EXPECT_EQ(look->verticalRotationSpeed, 0);

  // The handlers are called directly with the player's mover as the collider, so the result does
  // not depend on placing bodies or on a physics step.
  auto* bodyComponent = player->getComponent<eng::CharacterMover>();
  mt.onTriggerEnter(*bodyComponent);
  EXPECT_EQ(hints->instructionIndex, 1);
  EXPECT_EQ(legs->movementSpeed, 0);
  EXPECT_EQ(look->horizontalRotationSpeed, hub->myHorizontalRotationSpeed);
  EXPECT_EQ(look->verticalRotationSpeed, 0);
  EXPECT_TRUE(turnStep.activeSelf());
  EXPECT_FALSE(walk.activeSelf());
  EXPECT_TRUE(log.contains(event("Level1:MoveForward:End")));
  EXPECT_TRUE(log.contains(event("Level1:Rotate:Start")));

  // Only the view probe ends the turn step, once.
  rct.onTriggerEnter(*bodyComponent);
  EXPECT_EQ(hints->instructionIndex, 1);
  auto& probe = world.createObject("SightProbe");
  probe.setTag("PlayerSight");
  auto& probeBox = probe.addComponent<eng::BoxCollider>();
  // The second call must change nothing: the index goes from 1 to 2 and stays there, where a
  // repeated advance would make it 3.
  rct.onTriggerEnter(probeBox);
  rct.onTriggerEnter(probeBox);
  EXPECT_EQ(hints->instructionIndex, 2);
  EXPECT_TRUE(tool.activeSelf());
  EXPECT_EQ(look->horizontalRotationSpeed, 0);
  EXPECT_FALSE(turnStep.activeSelf());
  EXPECT_TRUE(log.contains(event("Level1:Collection:Start")));
}

TEST_F(HintsTest, EitherTurnStepEndsTheTurnAndEachAdvancesWhenItFires) {
  Constant::CurrLevel = 1;
  // Four texts are needed because both kinds of turn step fire here: the index goes 0 to 1 by
  // hand, to 2 by the sign and to 3 by the probe.
  start({"walk", "turn", "collect", "next"});
  hints->UpdateInstruction();  // the walk step is done
  // The seen-from-the-camera kind: the target shows and its step's object goes at the end of the frame.
  auto& step = world.createObject("TurnStep");
  // The sign sits two levels below the step, and it is this grandparent that must be inactive
  // after the frame.
  auto& holder = world.createObject("Holder", &step.transform());
  auto& sign = world.createObject("Sign", &holder.transform());
  auto& seen = sign.addComponent<RotationTutorial>();
  auto& crowbar = world.createObject("Crowbar");
  crowbar.setActive(false);
  seen.shouldEnableTarget = true;
  seen.target = &crowbar;
  seen.onBecameVisible();
  seen.onBecameVisible();
  EXPECT_EQ(hints->instructionIndex, 2);
  EXPECT_EQ(legs->movementSpeed, 0);
  EXPECT_TRUE(step.activeSelf());
  stepFrames(1);
  EXPECT_TRUE(crowbar.activeSelf());
  EXPECT_FALSE(step.activeSelf());
  EXPECT_EQ(log.count(event("Level1:Rotate:End")), 1u);
  // The probe kind, placed as well: it advances once more when it fires.
  auto& other = world.createObject("TurnTo").addComponent<RotateColliderTutorial>();
  auto& probe = world.createObject("SightProbe");
  probe.setTag("PlayerSight");
  other.onTriggerEnter(probe.addComponent<eng::BoxCollider>());
  EXPECT_EQ(hints->instructionIndex, 3);
}

TEST_F(HintsTest, MeetingGloomlingFreezesThePlayerForTenSeconds) {
  start({"a", "b", "c"});
  auto& step = world.createObject("MeetStep");
  step.addComponent<eng::BoxCollider>().isTrigger = true;
  auto& meet = step.addComponent<ShowNeighbourTutorial>();
  auto* body = player->getComponent<eng::CharacterMover>();
  meet.onTriggerEnter(*body);
  meet.onTriggerEnter(*body);
  EXPECT_EQ(hints->instructionIndex, 1);
  EXPECT_EQ(legs->movementSpeed, 0);
  EXPECT_FALSE(step.getComponent<eng::BoxCollider>()->enabled());
  // 590 frames at 1/60 s are about 9.83 s, just short of the ten seconds; the 15 after them bring
  // it to about 10.08 s, just past.
  for (int i = 0; i < 590; ++i) world.step(kDt);
  EXPECT_EQ(hints->instructionIndex, 1);
  for (int i = 0; i < 15; ++i) world.step(kDt);
  EXPECT_EQ(hints->instructionIndex, 2);
  EXPECT_EQ(legs->movementSpeed, 3);
}

TEST_F(HintsTest, TheLockedDoorHintTutorialShowsOncePerRunOnTheFirstTouch) {
  start({"a"}, -1);
  auto& door = world.createObject("LockedDoor");
  auto& tut = door.addComponent<ShowTutorialHint>();
  tut.touchedBy(world.createObject("Crate"));
  EXPECT_FALSE(panel->activeSelf());
  tut.touchedBy(*player);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panelText->text, "Door is Locked ...\n\nUse Hint Button to get the clues..!!!");
  EXPECT_EQ(hints->hintIndex, 0);
  EXPECT_TRUE(log.contains(event("Level4:HintTutorial:Start")));
  panel->setActive(false);
  // Index and panel are put back by hand so that a second showing would be seen: it would move the
  // index to 0 again and raise the panel.
  hints->hintIndex = -1;
  tut.touchedBy(*player);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(hints->hintIndex, -1);
  // With the stored hint-tutorial value set, a new run never shows it.
  PreferenceManager::setHintTutorialValue(1);
  // A fresh component is used because the first door has already had its one showing and would
  // stay silent whatever the store held.
  auto& other = world.createObject("OtherDoor").addComponent<ShowTutorialHint>();
  other.touchedBy(*player);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HintsTest, TutorialOverlaysPauseTheGameWhileTheyAreUp) {
  auto& overlay = world.createObject("Overlay");
  overlay.setActive(false);
  // The component is added while the object is inactive, so switching the object on afterwards is
  // what triggers the pause.
  overlay.addComponent<TutorialPanel>();
  overlay.setActive(true);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  overlay.setActive(false);
  EXPECT_EQ(world.time().timeScale(), 1.0f);

  Constant::CurrLevel = 3;
  auto& ghost = world.createObject("GhostOverlay");
  ghost.setActive(false);
  auto& g = ghost.addComponent<GhostIndicatorTutorial>();
  ghost.setActive(true);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  g.Done();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(ghost.activeSelf());
  EXPECT_TRUE(log.contains(event("Level3:GhostIndicatorTutorial:End")));
}

}  // namespace
}  // namespace hints_test
