// The HUD's operations on the fixture: the level-win guard, the back key against each panel that owns
// the screen, the door buttons and the key door, the tutorial panels and the smaller switches.
#include <functional>

#include "engine/platform/platform.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween.h"
#include "game/preference_manager.h"
#include "hud/store_page.h"
#include "engine/platform/platform.h"
#include "hud_fixture.h"

namespace hud_test {
namespace {

// The win sets a flag that makes later wins and failures return without effect. The log is not
// cleared in between, so each event count covers the whole test and must stay at 1 after the
// second call.
TEST_F(HudTest, LevelWinShowsTheScreenOnceAndBlocksLaterFailures) {
  world.step();
  hud->ShowLevelWin();
  EXPECT_TRUE(hud->isLevelWon);
  EXPECT_TRUE(hud->isLevelCompleted);
  EXPECT_TRUE(on("LevelWinScreen")) << "shown in the frame of the call";
  // All of these start active in the fixture, so finding them off shows that the win switched
  // them.
  for (const char* off : {"TopBar", "Neighbor", "ShowObjectivebtn", "HUDITems", "HintMod", "JoyStickControl", "Arrow"})
    EXPECT_FALSE(on(off)) << off;
  EXPECT_EQ(legs->movementSpeed, 0) << "the player is frozen";
  EXPECT_EQ(events("Level completed4"), 1u);

  // A second win (a delayed one arriving late) changes nothing, not even a screen closed since.
  obj("LevelWinScreen").setActive(false);
  hud->ShowLevelWin();
  EXPECT_FALSE(on("LevelWinScreen"));
  EXPECT_EQ(events("Level completed4"), 1u);

  // A failure after the win is ignored.
  hud->LevelFailed(0);
  // A few frames pass so that a failure screen shown with a delay would also be caught.
  world.runFrames(5);
  EXPECT_FALSE(on("LevelFailScreen"));
  EXPECT_EQ(events("LevelFail:Level4:Hint_-1_Instruction_-1"), 0u);
}

// The guard works one way: a win blocks a later failure, but a failure already under way does not
// block a win.
TEST_F(HudTest, LevelWinAfterAFailureHasStartedStillShowsTheWinScreen) {
  world.step();
  hud->LevelFailed(3);
  world.runFrames(30);
  hud->ShowLevelWin();
  EXPECT_TRUE(on("LevelWinScreen"));
  EXPECT_TRUE(hud->isLevelWon);
}

TEST_F(HudTest, LevelThreeFailuresAreCountedAndHeldAtTheTop) {
  Constant::CurrLevel = 3;
  world.step();
  PreferenceManager::SetKeyRoomReachStatus(1);
  // This is the largest 32-bit signed int, so one more would overflow. The counter has to stay
  // where it is, and the event reports the held value.
  PreferenceManager::SetLevel3FailCounter(2147483647);
  hud->LevelFailed(0);
  EXPECT_EQ(PreferenceManager::GetLevel3FailCounter(), 2147483647);
  EXPECT_EQ(events("Level3Fail:2147483647"), 1u);
  EXPECT_EQ(PreferenceManager::GetInventoryTutorialShown(), 1) << "the key room was reached first";
  EXPECT_EQ(PreferenceManager::GetLevelFailStatus(3), 1);
}

TEST_F(HudTest, BackKeyOpensThePauseScreenUnlessAPanelOwnsTheScreen) {
  world.step();
  const char* blocking[] = {"PauseScreen", "LevelFailScreen", "LevelWinScreen", "RateUsPanel", "NeedChanceScreen",
                            "LevelObjectiveScreen"};
  // Each panel is switched on alone and off again at the end of the pass, so a failure points to
  // that one panel.
  for (const char* panel : blocking) {
    SCOPED_TRACE(panel);
    obj(panel).setActive(true);
    eng::inputOf(world).state().pressBack();
    world.step();
    // A running total over all passes: still 0 means that no panel so far let the press through.
    EXPECT_EQ(events("Pause_Menu"), 0u);
    for (const char* kept : {"ShowObjectivebtn", "HUDITems", "Controls", "HintMod"}) EXPECT_TRUE(on(kept)) << kept;
    // The pause screen is left out here because the loop itself switched it on.
    if (std::string(panel) != "PauseScreen") {
      EXPECT_FALSE(on("PauseScreen"));
    }
    obj(panel).setActive(false);
  }

  // A panel that is not blocking (the waiting background) does not stop it.
  obj("WaitingBg").setActive(true);
  eng::inputOf(world).state().pressBack();
  world.step();
  EXPECT_TRUE(on("PauseScreen"));
  for (const char* hidden : {"ShowObjectivebtn", "HUDITems", "Controls", "HintMod"}) EXPECT_FALSE(on(hidden)) << hidden;
  EXPECT_EQ(events("Pause_Menu"), 1u);

  // Now the pause screen itself blocks: a second press changes nothing.
  eng::inputOf(world).state().pressBack();
  world.step();
  EXPECT_EQ(events("Pause_Menu"), 1u);

  // Without a press nothing happens in later frames.
  obj("PauseScreen").setActive(false);
  // If the earlier press were still pending, closing the pause screen would let it open again in
  // one of these frames.
  world.runFrames(3);
  EXPECT_FALSE(on("PauseScreen"));
}

// One row of the door button test: the level played, and whether a hide request from a door that
// is not on offer still switches the close button off there.
struct DoorCase {
  int level;
  bool otherDoorHidesCloseButton;
};

class DoorButtons : public HudTest, public ::testing::WithParamInterface<DoorCase> {};

// Buttons and the current door are separate state: a hide request from another door may change the
// first but must leave the second. No frame is run, so each operation has to take effect within
// its call.
TEST_P(DoorButtons, OfferOneButtonAndClearOnlyForTheCurrentDoor) {
  Constant::CurrLevel = GetParam().level;
  hud->showDoorOpenButton(doorA);
  EXPECT_TRUE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  hud->showDoorCloseButton(doorA);
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_TRUE(on("DoorCloseBtn"));
  EXPECT_EQ(hud->currentDoor.get(), doorA);

  // Another door finishing its swing: only level 1 hides the close button, and the offer stays.
  hud->hideDoorButton(doorB);
  // For level 1 the flag is true, so the button must be off; for levels 4 and 9 it is false, so
  // the button must still be on.
  EXPECT_EQ(on("DoorCloseBtn"), !GetParam().otherDoorHidesCloseButton);
  EXPECT_EQ(hud->currentDoor.get(), doorA);
  EXPECT_FALSE(on("DoorOpenBtn"));

  hud->showDoorOpenButton(doorA);
  hud->hideDoorButton(doorA);
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  EXPECT_FALSE(hud->currentDoor);
  hud->hideDoorButton(nullptr);  // a door that is not current and not there at all
  EXPECT_FALSE(hud->currentDoor);
}

// The lambda names the runs Level1, Level4 and Level9, so a failure shows its level.
INSTANTIATE_TEST_SUITE_P(Levels, DoorButtons, ::testing::Values(DoorCase{1, true}, DoorCase{4, false}, DoorCase{9, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The press works on currentDoor, not on a visible button, so hiding both buttons leaves the door
// usable. The same operation opens and closes it, depending on isOpen, and the offered button
// changes at the press, before the swing ends.
TEST_F(HudTest, LeavingTheDoorKeepsItOnOfferAndThePressStillTogglesIt) {
  hud->showDoorOpenButton(doorA);
  hud->CLOSEBUTTONSDEACTIVE();
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  EXPECT_EQ(hud->currentDoor.get(), doorA);

  hud->DoorOpenPressed();
  EXPECT_TRUE(doorA->isOpen);
  EXPECT_TRUE(on("DoorCloseBtn")) << "an opened door offers its close button";
  EXPECT_FALSE(on("DoorOpenBtn"));
  // The angle is checked only at the end, so the frames must outlast the swing: 150 of them cover
  // two seconds if a frame lasts at least 1/75 of a second.
  world.runFrames(150);  // the two-second swing
  EXPECT_NEAR(obj("DoorAPanel").transform().localEulerAngles().y, 90, 0.01f);

  hud->DoorOpenPressed();
  EXPECT_FALSE(doorA->isOpen);
  EXPECT_TRUE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  world.runFrames(150);
  EXPECT_NEAR(obj("DoorAPanel").transform().localEulerAngles().y, 0, 0.01f);
  EXPECT_FALSE(doorB->isOpen) << "only the door on offer moves";
}

TEST_F(HudTest, DoorPressWithoutADoorOnOfferDoesNothing) {
  // Lit by hand, so that a press that wrongly went ahead would show on the button as well.
  obj("DoorOpenBtn").setActive(true);
  hud->DoorOpenPressed();
  EXPECT_TRUE(on("DoorOpenBtn"));
  EXPECT_FALSE(doorA->isOpen);
  EXPECT_FALSE(doorB->isOpen);
}

// A refused unlock must leave everything as it was, so that the player can come back with the key.
// The key number 3 matches the KeyID given to the locks in the fixture.
TEST_F(HudTest, UnlockThroughKeyKeepsTheButtonUntilThePlayerHoldsTheKey) {
  hud->EnableUnlockKeyBtn(lockA);
  EXPECT_TRUE(on("KeyUnlockBtn"));
  hud->UnlockDoorThroughKey();
  EXPECT_TRUE(on("KeyUnlockBtn")) << "the door refuses without its key";
  EXPECT_FALSE(doorA->isOpen);
  EXPECT_FALSE(on("DoorCloseBtn"));

  manager->AddKeyToInventory(3);
  hud->UnlockDoorThroughKey();
  EXPECT_FALSE(on("KeyUnlockBtn"));
  EXPECT_TRUE(doorA->isOpen);
  EXPECT_TRUE(on("DoorCloseBtn")) << "a door opened with its key offers the close button";
  // No call here put doorA on offer, so opening it through its lock must have done so.
  EXPECT_EQ(hud->currentDoor.get(), doorA);
}

TEST_F(HudTest, DisablingTheUnlockButtonForgetsOnlyTheDoorOnOffer) {
  hud->EnableUnlockKeyBtn(lockA);
  hud->DisableUnlockKeyBtn(lockB);
  EXPECT_FALSE(on("KeyUnlockBtn")) << "the button goes off in every case";
  EXPECT_EQ(hud->currDoorLock.get(), lockA);
  hud->DisableUnlockKeyBtn(lockA);
  EXPECT_FALSE(hud->currDoorLock);

  // With nothing on offer the button press does nothing.
  manager->AddKeyToInventory(3);
  obj("KeyUnlockBtn").setActive(true);
  hud->UnlockDoorThroughKey();
  EXPECT_TRUE(on("KeyUnlockBtn"));
  EXPECT_FALSE(doorA->isOpen);
}

// The direct calls take a component, while a call by name is given the door's game object. The
// component has to be found on that object, and it is the component that ends up stored as
// current.
TEST_F(HudTest, DoorOperationsByNameTakeTheDoorsObjectAndNameAWrongOne) {
  EXPECT_TRUE(hud->call("showDoorCloseButton", eng::Ref<eng::Object>(doorA->gameObject())));
  EXPECT_TRUE(on("DoorCloseBtn"));
  EXPECT_EQ(hud->currentDoor.get(), doorA);
  EXPECT_TRUE(hud->call("EnableUnlockKeyBtn", eng::Ref<eng::Object>(lockB->gameObject())));
  EXPECT_EQ(hud->currDoorLock.get(), lockB);

  // Cleared so that the message found below comes from the wrong object and not from the calls
  // above.
  log.clear();
  hud->call("hideDoorButton", eng::Ref<eng::Object>(obj("Manager")));
  EXPECT_TRUE(log.containsSubstring("HUD.hideDoorButton: object \"Manager\" has no DoorManual")) << log.texts().size();
  EXPECT_EQ(hud->currentDoor.get(), doorA) << "a wrong object clears nothing";
}

TEST_F(HudTest, HideTutorialStopsTimeAndTheUnhideTutorialDoesNot) {
  // The fixture has no hide module, so the test builds one. Control and button both start off, so
  // finding them on is the work of the tutorial calls.
  auto& hideModule = world.createObject("HideModule");
  hideModule.setTag("HideModule");
  auto& hideControl = child("HideControl", hideModule, false);
  hud->HideBtn = &child("HideBtn", hideControl, false);

  hud->EnableUnHideTutorialPanel();
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_TRUE(on("UnHideTutorial"));
  EXPECT_TRUE(on("HideBtn"));
  hud->DisableUnHideTutorialPanel();
  EXPECT_FALSE(on("UnHideTutorial"));

  hud->EnableHideTutorialPanel();
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_TRUE(on("HideTutorial"));
  EXPECT_TRUE(on("HideControl"));
  hud->DisableHideTutorialPanel();
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(on("HideTutorial"));
  EXPECT_FALSE(on("HideBtn"));
  EXPECT_EQ(events("Level4:HideTutorial:End"), 1u);
  // The index is -1 until the first instruction, so one step forward gives 0.
  EXPECT_EQ(hints->instructionIndex, 0) << "the instruction bar moved on";
}

TEST_F(HudTest, InventoryTutorialFreezesThePlayerAndRestoresTheStoredSpeeds) {
  world.step();
  // Set after the first frame, so the look speeds restored below have to follow the slider value
  // stored by then.
  SliderScript::sliderValue = 180;
  hud->ShowInventoryTutorial();
  EXPECT_TRUE(on("InventoryUseTutorial"));
  EXPECT_EQ(legs->movementSpeed, 0);
  EXPECT_EQ(look->horizontalRotationSpeed, 0);
  EXPECT_EQ(look->verticalRotationSpeed, 0);
  hud->HideInventoryTutorial();
  EXPECT_FALSE(on("InventoryUseTutorial"));
  EXPECT_EQ(legs->movementSpeed, 5);
  EXPECT_EQ(look->horizontalRotationSpeed, 180);
  EXPECT_EQ(look->verticalRotationSpeed, 180);
}

TEST_F(HudTest, JoystickAndPanelSwitches) {
  world.step();
  hud->DisableJoyStick();
  EXPECT_FALSE(on("JoyStickControl"));
  EXPECT_EQ(legs->movementSpeed, 0);
  hud->EnableJoyStick();
  EXPECT_TRUE(on("JoyStickControl"));

  // Operation, then every object that must be on or off afterwards.
  struct Case {
    const char* op;
    std::vector<const char*> shown, hidden;
  };
  // The order matters, because the cases share one HUD: a hide case needs the show case before it,
  // and EnableHint brings back the HintMod that ShowWaitingBg hid. Put a hide first and it would
  // pass without doing anything.
  const Case cases[] = {
      {"ShowForwardTutorialScreen", {"ForwardJoystickTutorial"}, {}},
      {"HideForwardTutorialScreen", {}, {"ForwardJoystickTutorial"}},
      {"ShowGhostIndicatorTutorial", {"GhostIndicatorTutorial"}, {}},
      {"ShowWaitingBg", {"WaitingBg"}, {"HintMod"}},
      {"HideWaitingBg", {}, {"WaitingBg"}},
      {"EnableHint", {"HintMod"}, {}},
      {"EnablePauseBtn", {"PauseBtn"}, {}},
      {"ShowHitOverlay", {"HitOverlay"}, {}},
      {"HideHitOverlay", {}, {"HitOverlay", "AlertImage", "AlertIcon"}},
      {"HideRateUsPanel", {}, {"RateUsPanel"}},
  };
  // No case shows this panel, so it is switched on here to give HideRateUsPanel something to hide.
  obj("RateUsPanel").setActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // A true result also shows that the operation can be reached by its name.
    EXPECT_TRUE(hud->call(c.op));
    for (const char* s : c.shown) EXPECT_TRUE(on(s)) << s;
    for (const char* h : c.hidden) EXPECT_FALSE(on(h)) << h;
  }
}

TEST_F(HudTest, ControlsComeBackWithTheStoredSpeeds) {
  world.step();
  hud->DisablePlayerControls();
  for (const char* off : {"JoyStickControl", "ShowObjectivebtn", "HUDITems", "HintMod"}) EXPECT_FALSE(on(off)) << off;
  hud->EnableControls();
  for (const char* back : {"JoyStickControl", "ShowObjectivebtn", "HUDITems", "HintMod"}) EXPECT_TRUE(on(back)) << back;
  EXPECT_EQ(legs->movementSpeed, 5);
  // SetUp put the slider at its default, so that is the look speed to come back.
  EXPECT_EQ(look->horizontalRotationSpeed, SliderScript::kDefault);
}

TEST_F(HudTest, RateButtonStoresTheRatingAndOpensTheStorePage) {
  std::string opened;
  // Catches the address in a local string instead of opening a page.
  StorePage::setOpener([&](const std::string& a) { opened = a; });
  StorePage::setPrefix("https://store.example/app?id=");
  StorePage::setPackageIdentifier("org.example.gloomling");
  obj("RateUsPanel").setActive(true);
  EXPECT_FALSE(PreferenceManager::getHasRated());
  hud->RateUsButtonPressed();
  // The opener outlives the test while the lambda refers to a local variable, so it must be
  // removed before the test returns.
  StorePage::setOpener({});
  EXPECT_FALSE(on("RateUsPanel"));
  EXPECT_TRUE(PreferenceManager::getHasRated());
  EXPECT_EQ(events("Level4:RateUsPressed"), 1u);
  EXPECT_EQ(opened, "https://store.example/app?id=org.example.gloomling");
}

TEST_F(HudTest, QuittingMidLevelReportsTheInstructionReached) {
  // Two updates take the index from -1 to 0 and then to 1, the number expected in the quit event.
  hints->UpdateInstruction();
  hints->UpdateInstruction();
  // The app's way out notifies once, however many times it is asked.
  world.notifyAppQuit();
  world.notifyAppQuit();
  EXPECT_EQ(events("Quit:Level4:Instruction:1"), 1u);
}

}  // namespace

TEST_F(HudTest, TheScreenIsHeldAwakeWhileTheLevelsHudIsUp) {
  world.step();
  EXPECT_EQ(eng::platform::sleepTimeout(), eng::platform::SleepTimeout::NeverSleep);
  world.destroy(hudObject);
  // The setting is read after one more frame, which gives the destroyed HUD time to release it.
  world.step();
  EXPECT_EQ(eng::platform::sleepTimeout(), eng::platform::SleepTimeout::SystemSetting);
}

}  // namespace hud_test
