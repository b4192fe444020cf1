// The failure flow with its extra-life offer and the revive, and the hide state: the glide into a
// hiding spot and out, its thresholds, the hide tutorial of level 5.

#include "enemy_fixture.h"
#include "game/preference_manager.h"

namespace enemy_test {
namespace {

// Adds nothing to the fixture; it gives the failure tests a suite name of their own.
class FailureTest : public EnemyTest {};

// Runs the same failure with no life and with two lives, each in a new scene, and follows it frame
// by frame from the freeze to the end of the offer.
TEST_F(FailureTest, PopupEventsAndFailScreenDependOnTheLivesHeld) {
  struct Case {
    int lives;
    bool hasLives;
  };
  for (const Case c : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(c.lives);
    fresh();
    // Written after fresh(), which deletes the preferences, and before build(), so the scene
    // starts with this number of lives.
    eng::prefs().setInt("RelifeCounter", c.lives, true);
    build();
    frames(1);
    // Set by hand so that the event below has a hint number other than 0 to report.
    hints->hintIndex = 1;
    hud->LevelFailed(3);
    EXPECT_FALSE(legs->isActive && hud->HUDITems->activeSelf()) << "controls are frozen at once";
    EXPECT_FALSE(hud->ShowObjectivebtn->transform().parent()->gameObject().activeSelf());
    // The argument 3 is the delay in seconds. Nothing may be reported at 2.9 s, and the popup
    // event must come within the next 0.2 s.
    run(2.9f);
    EXPECT_FALSE(event("RevivePopUpShown:Level7"));
    ASSERT_TRUE(runUntil([&] { return event("RevivePopUpShown:Level7"); }, 0.2f));
    EXPECT_TRUE(event("LevelFail:Level7:Hint_1_Instruction_0"));
    // The Yes and No events are checked against opposite conditions, so a run that logs both or
    // neither fails in either case.
    EXPECT_EQ(event("LevelFail:HasLives:Yes"), c.hasLives);
    EXPECT_EQ(event("LevelFail:HasLives:No"), !c.hasLives);
    EXPECT_EQ(event("LevelFail:RelifePaid:Shown"), c.hasLives);
    EXPECT_EQ(hud->RelifeCounterText->text, std::to_string(c.lives));
    EXPECT_FALSE(failScreen->activeSelf()) << "the fail screen follows one frame after the popup";
    frames(1);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(hud->NeedChanceScreen->activeSelf());
    // The offer runs out one frame after the fail screen appears, which is two frames after the
    // popup event.
    frames(1);
    EXPECT_TRUE(event("LevelFail:RelifePaid:TimeUp"));
  }
}

TEST_F(FailureTest, SpendingALifeRevivesThePlayerAndResetsGloomling) {
  eng::prefs().setInt("RelifeCounter", 2, true);
  // The player stands at the centre of the sight sphere, so the failure comes from Gloomling
  // noticing him and not from a direct call to LevelFailed().
  build({0, 0, 0}, {0, 0, 4});
  auto& revive = world.createObject("Revive");
  revive.transform().setPosition({-5, 0, -5});
  chase->childRevivePosition = &revive;
  auto& bg = world.createObject("Ambience");
  bg.setTag("BGsound");
  frames(2);
  // The limit of 10 s has to cover the whole chain from the sighting to the fail screen, including
  // the delay before the popup.
  ASSERT_TRUE(runUntil([&] { return failScreen->activeSelf(); }, 10));
  EXPECT_FALSE(agent->enabled());
  hud->ShowRewardedAdForRelife();
  // The default of -1 tells a missing key apart from a stored number; here one of the two lives
  // has been spent.
  EXPECT_EQ(eng::prefs().getInt("RelifeCounter", -1), 1);
  EXPECT_TRUE(event("LevelFail:RelifePaid:Tap:Resurrected"));
  EXPECT_TRUE(event("Gameplay:Relife:Success:Level7"));
  EXPECT_TRUE(legs->isActive);
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(hud->HUDITems->activeSelf());
  EXPECT_FALSE(hud->hitOverlay->activeSelf());
  EXPECT_TRUE(bg.activeSelf());
  frames(2);
  // Gloomling is free to move again during these two frames, so the place is checked with a
  // tolerance instead of exactly.
  EXPECT_LT(eng::Vec3::distance(gloomling->transform().position(), {-5, 0, -5}), 0.3f);
  EXPECT_FALSE(chase->isAlert);
  // With no life left the tap does nothing more than its event.
  eng::prefs().setInt("RelifeCounter", 0, true);
  // The first revive has already logged its success event, which would still be found below if the
  // log were not emptied.
  log.clear();
  hud->ShowRewardedAdForRelife();
  EXPECT_TRUE(event("LevelFail:RelifePaid:Tap"));
  EXPECT_FALSE(event("Gameplay:Relife:Success:Level7"));
}

TEST_F(FailureTest, ALifeFromARewardedVideoIsSpentByItsRevive) {
  eng::prefs().setInt("RelifeCounter", 1, true);
  build();
  frames(1);
  // One life is held, one is received for the video and one is spent by the revive, so the count
  // goes from 1 to 2 and back to 1.
  hud->CompleteMethod(true, "ads");
  EXPECT_TRUE(logged("Closed rewarded from: ads -> Completed True"));
  EXPECT_EQ(eng::prefs().getInt("RelifeCounter", -1), 1);
  // SetUp() removed this key, and the default is -1, so reading 0 shows that the value was
  // actually written.
  EXPECT_EQ(eng::prefs().getInt("FreeRelifeUsed", -1), 0);
  EXPECT_TRUE(event("LevelFail:RelifeOffer:Used"));
  log.clear();
  hud->CompleteMethod(false, "ads");
  EXPECT_FALSE(event("LevelFail:RelifeOffer:Received"));
}

TEST_F(FailureTest, LevelThreeCountsItsFailuresAndAWonLevelCannotFail) {
  Constant::CurrLevel = 3;
  eng::prefs().setInt("Level3FailCounter", 3, true);
  eng::prefs().setInt("KeyroomReach", 1, true);
  build();
  frames(1);
  // With a delay of 0 the failure is handled within the three frames that follow. The stored count
  // of 3 goes up by one, hence the 4 in the event.
  hud->LevelFailed(0);
  frames(3);
  EXPECT_TRUE(event("Level3Fail:4"));
  EXPECT_EQ(eng::prefs().getInt("InventoryTutorial", 0), 1);
  EXPECT_EQ(eng::prefs().getInt("LevelFailed3", 0), 1);
  hud->ShowLevelWin();  // a win after the failure started still shows
  EXPECT_TRUE(winScreen->activeSelf());
  // Emptied so that only what the second LevelFailed() logs is examined; the half second after it
  // is ample for a delay of 0.
  log.clear();
  hud->LevelFailed(0);
  run(0.5f);
  EXPECT_FALSE(event("RevivePopUpShown:Level3"));
}

TEST_F(FailureTest, ReviveWhileHiddenStartsTheGlideOut) {
  // Gloomling is beyond the wall and faces away from the player, so no sighting disturbs the hide.
  build({0, 0, 20}, {0, 0, -5});
  frames(1);
  // Set directly here; in play the PlayerCheck volume of a hiding spot supplies it, as
  // TriggersTest shows.
  hide->movingPosition = {2, 1.5f, -5};
  hide->HidePlayer();
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 5));
  ASSERT_TRUE(AlertComponent::hidePlayer);
  hud->relife();
  // The player counts as visible as soon as relife() returns, while the camera rig still has its
  // way out to glide. ActionCompleted marks the end of that glide.
  EXPECT_FALSE(AlertComponent::hidePlayer);
  EXPECT_TRUE(hide->clicked);
  EXPECT_FALSE(hide->ActionCompleted);
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 10));
  EXPECT_FALSE(hide->clicked);
}

class HideTest : public EnemyTest {};

TEST_F(HideTest, GlidesInAndOutAndRestoresMovementAtTwo) {
  build({0, 0, 20}, {0, 0, -5});
  frames(1);
  // The rig's world position before hiding, kept to measure the way back.
  const eng::Vec3 way = rig->transform().position();
  hide->movingPosition = {3, 1, -5};
  hide->HidePlayer();
  EXPECT_TRUE(AlertComponent::hidePlayer);
  EXPECT_TRUE(logged("Player Has been in hide state"));
  EXPECT_EQ(hideBtnImage->sprite, "unhide");
  EXPECT_FLOAT_EQ(legs->movementSpeed, 0);
  EXPECT_FALSE(rig->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(hud->joyStick->activeSelf());
  EXPECT_TRUE(logged("Stopppp"));

  // Pressing during the glide is ignored.
  hide->HidePlayer();
  // An accepted press would have turned hidePlayer back to false, so its staying true shows that
  // the second press had no effect.
  EXPECT_TRUE(AlertComponent::hidePlayer);

  // Gliding in: a step of 2 x frame time of the way while farther than 0.3, then a snap.
  const float before = eng::Vec3::distance(rig->transform().position(), hide->movingPosition);
  frames(1);
  const float after = eng::Vec3::distance(rig->transform().position(), hide->movingPosition);
  // From (0, 2, -5) to (3, 1, -5) is about 3.162. One frame covers 2/60 of that, which leaves
  // about 3.057. Each step is a share of what remains, so the glide slows down and needs the snap
  // to end.
  EXPECT_NEAR(after, before * (1 - 2 * kDt), 1e-3f);
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 10));
  EXPECT_EQ(rig->transform().position(), hide->movingPosition);

  hide->HidePlayer();
  EXPECT_FALSE(AlertComponent::hidePlayer);
  EXPECT_TRUE(logged("Alert Component Value is False"));
  EXPECT_EQ(hideBtnImage->sprite, "hide");
  const float outBefore = eng::Vec3::distance(rig->transform().position(), way);
  frames(1);
  EXPECT_NEAR(eng::Vec3::distance(rig->transform().position(), way), outBefore * (1 - kDt), 1e-3f)
      << "gliding out is half as fast";
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 20));
  EXPECT_EQ(rig->transform().localPosition(), (eng::Vec3{0, 2, 0}));
  // The speed comes back as 2 and not as the 5 that build() gave the player.
  EXPECT_FLOAT_EQ(legs->movementSpeed, 2);
  EXPECT_TRUE(rig->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(hud->joyStick->activeSelf());
  EXPECT_FALSE(hide->clicked);
}

TEST_F(HideTest, ComesBackToTheHeightItHidFrom) {
  build({0, 0, 20}, {0, 0, -5});
  // Differs from the 2 that build() uses, so the test fails if the rig returns to a fixed height
  // instead of the one it left.
  rig->transform().setLocalPosition({0, 1.6f, 0});
  frames(1);
  hide->movingPosition = {3, 1, -5};
  hide->HidePlayer();
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 10));
  hide->HidePlayer();
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 20));
  EXPECT_EQ(rig->transform().localPosition(), (eng::Vec3{0, 1.6f, 0}));
}

TEST_F(HideTest, ThresholdIsStrict) {
  // At exactly 0.3 from the spot the rig snaps; just above it, it glides one more step.
  struct Case {
    float gap;
    bool snaps;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.31f, false}}) {
    fresh();
    build({0, 0, 20}, {0, 0, -5});
    frames(1);
    // The gap is laid along x, where the rig stands at 0, so adding 0.3 gives exactly 0.3. On an
    // axis with another start value, rounding could move the distance across the threshold.
    hide->movingPosition = rig->transform().position() + eng::Vec3{c.gap, 0, 0};
    hide->HidePlayer();
    frames(1);
    // From 0.31 one step leaves 0.31 x 29/30, about 0.2997. That is within the threshold, but the
    // snap belongs to a later frame, so the glide is not complete yet.
    EXPECT_EQ(hide->ActionCompleted, c.snaps) << c.gap;
    EXPECT_EQ(rig->transform().position() == hide->movingPosition, c.snaps) << c.gap;
    AlertComponent::hidePlayer = false;
    hide->clicked = false;
    hide->ActionCompleted = true;
  }
}

TEST_F(HideTest, HidingInLevelFiveClosesTheHideTutorial) {
  // Level 6 is the contrast: hiding there leaves the panel open, time stopped and the hint where
  // it was.
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    fresh();
    // Has to follow fresh(), which sets the level back to 7.
    Constant::CurrLevel = level;
    build({0, 0, 20}, {0, 0, -5});
    frames(1);
    hud->EnableHideTutorialPanel();
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(hud->hideTutorial->activeSelf());
    hide->movingPosition = {1, 1, -5};
    hide->HidePlayer();
    // No frame is run before these checks, so HidePlayer() must do all of this during the call.
    EXPECT_EQ(hud->hideTutorial->activeSelf(), level != 5);
    EXPECT_EQ(event("Level5:HideTutorial:End"), level == 5);
    EXPECT_EQ(world.timeScale(), level == 5 ? 1 : 0);
    EXPECT_EQ(hints->instructionIndex, level == 5 ? 1 : 0);
  }
}

TEST_F(HideTest, TutorialUnhideWinsTheLevelTwoSecondsLater) {
  Constant::CurrLevel = 5;
  build({0, 0, 20}, {0, 0, -5});
  frames(1);
  hide->movingPosition = {1, 1, -5};
  hide->HidePlayer();
  ASSERT_TRUE(runUntil([&] { return hide->ActionCompleted; }, 5));
  // Puts the hub into the tutorial state by hand, so that the next press is taken as the
  // tutorial's unhide.
  hub->hideTutorialValue = 1;
  hud->EnableUnHideTutorialPanel();
  hide->HidePlayer();
  EXPECT_TRUE(hide->tutorialBasedHide);
  EXPECT_FALSE(hud->unHideTutorial->activeSelf());
  EXPECT_FALSE(AlertComponent::hidePlayer);
  EXPECT_EQ(hub->hideTutorialValue, 0);
  EXPECT_TRUE(event("Level5:UnHideTutorial:End"));
  // The two checks bracket the delay: no win at 1.9 s, and a win by 2.1 s.
  run(1.9f);
  EXPECT_FALSE(winScreen->activeSelf());
  run(0.2f);
  EXPECT_TRUE(winScreen->activeSelf());
  EXPECT_EQ(PreferenceManager::getHideTutorialPlayed(), 0);
}

TEST_F(HideTest, ChangeStateAndKeys) {
  build();
  frames(1);
  hide->ChangeState(GameManagerScript::GameState::HIDE);
  EXPECT_TRUE(logged("ChangeState:: HIDE"));
  EXPECT_TRUE(AlertComponent::hidePlayer);
  EXPECT_TRUE(hide->ActionCompleted) << "no glide";
  hide->ChangeState(GameManagerScript::GameState::UNHIDE);
  EXPECT_FALSE(AlertComponent::hidePlayer);
  EXPECT_EQ(hide->GetPreviousGameState(), GameManagerScript::GameState::HIDE);
  // No key has been added at this point, so key 0 is held from the start. Adding key 4 twice then
  // gives two entries and not three, because a key already held is not stored again.
  EXPECT_TRUE(hide->hasKey(0));
  hide->AddKeyToInventory(4);
  hide->AddKeyToInventory(4);
  EXPECT_EQ(hide->DoorKeys.size(), 2u);
}

}  // namespace
}  // namespace enemy_test
