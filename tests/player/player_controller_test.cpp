// The player hub: speeds frozen and restored, the tutorial volumes, the guidance to a hint position.
#include <filesystem>

#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "game/preference_manager.h"
#include "hints/arrow_look_at.h"
#include "hints/hint_data.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "player_fixture.h"

namespace {

using player_test::PlayerTest;

// Tests call build() themselves, because the editor speed and the floor differ between them; SetUp
// only prepares the HUD.
struct Hub : PlayerTest {
  HUD* hudComponent = nullptr;
  eng::GameObject* forwardPanel = nullptr;
  eng::GameObject* ghostPanel = nullptr;
  eng::GameObject* hidePanel = nullptr;
  // The HUD with the three tutorial panels the volumes open, all closed.
  void SetUp() override {
    PlayerTest::SetUp();
    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    auto panel = [&](const char* name) {
      auto& p = world.createObject(name, &hudObject.transform());
      p.setActive(false);
      return &p;
    };
    forwardPanel = panel("ForwardTutorial");
    ghostPanel = panel("GhostIndicatorTutorial");
    hidePanel = panel("HideTutorial");
    hudComponent = &hudObject.addComponent<HUD>();
    hudComponent->forwardJoystickTutorial = forwardPanel;
    hudComponent->ghostIndicatorTutorial = ghostPanel;
    hudComponent->hideTutorial = hidePanel;
  }
  // A trigger volume with `tag` around the player's body; the next physics step reports it.
  eng::GameObject& volume(const std::string& tag) {
    auto& v = world.createObject(tag + "Volume");
    v.setTag(tag);
    // The volume is placed where the player stands at the time of the call, its centre one unit
    // above the player's origin, so no walking is needed to enter it.
    v.transform().setPosition(position() + eng::Vec3{0, 1, 0});
    v.addComponent<eng::BoxCollider>().isTrigger = true;
    return v;
  }
  // Three frames are 0.05 s: enough for the trigger to be reported, yet far short of the
  // one-second delay of the hide tutorial.
  void enter() { stepFrames(3); }
  static std::string event(const std::string& name) { return "event Is:: " + name; }
};

TEST_F(Hub, SavesTheEditorSpeedAndResetsToItWithTheSliderForBothLookSpeeds) {
  build(4.0f);
  EXPECT_FLOAT_EQ(hub->myMovementSpeed, 4.0f);
  EXPECT_FLOAT_EQ(hub->myHorizontalRotationSpeed, 250.0f);
  EXPECT_FLOAT_EQ(hub->myVerticalRotationSpeed, 250.0f);
  EXPECT_EQ(hub->myController3D.get(), legs);
  EXPECT_EQ(hub->myCameraFollowExample.get(), look);

  // Both values move away from what was saved: the reset has to bring back the saved 4 but take
  // 180 from the slider as it stands now.
  legs->movementSpeed = 2.0f;
  SliderScript::sliderValue = 180.0f;
  hub->ResetMovementAndRotationSpeeds();
  EXPECT_FLOAT_EQ(legs->movementSpeed, 4.0f);
  EXPECT_FLOAT_EQ(look->horizontalRotationSpeed, 180.0f);
  EXPECT_FLOAT_EQ(look->verticalRotationSpeed, 180.0f);  // no longer the 500/150 pair
  EXPECT_TRUE(log.contains("Reset k bad : 180"));
}

TEST_F(Hub, ResetIsCallableByNameAfterADelay) {
  build();
  hub->StopMovementAndRotation();
  // The method is named by a string, so the compiler does not catch a rename. Half a second is 30
  // frames, and the 40 stepped below leave a margin.
  hub->callLater("ResetMovementAndRotationSpeeds", 0.5f);
  stepFrames(40);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 5.0f);
  EXPECT_FLOAT_EQ(look->verticalRotationSpeed, 250.0f);
}

TEST_F(Hub, StopMovementAndRotationFreezesWhileTheControlsStillRead) {
  build();
  world.step(kDt);
  hub->StopMovementAndRotation();
  EXPECT_FLOAT_EQ(legs->movementSpeed, 0.0f);
  EXPECT_FLOAT_EQ(look->horizontalRotationSpeed, 0.0f);
  EXPECT_FLOAT_EQ(look->verticalRotationSpeed, 0.0f);
  stick->setAxes(0, 1);
  pad->setAxes(1, 1);
  const eng::Vec3 before = position();
  stepFrames(10);
  // The full displacement is compared, height included, so the floor matters: the constant sink of
  // 9.8 units per second would otherwise lower the body by about 1.63 in these ten frames.
  EXPECT_NEAR((position() - before).length(), 0.0f, 1e-4f);
  EXPECT_EQ(rig->transform().localRotation(), eng::Quat());
  // The freeze works through zero speeds alone: the legs stay active and still take the stick's
  // direction, unlike after StopMovement().
  EXPECT_TRUE(legs->isActive);
  EXPECT_EQ(legs->movement, (eng::Vec3{0, 0, 1}));
}

TEST_F(Hub, ForwardTutorialShowsOnLevelOneEveryTimeAndElsewhereOnlyTheFirstTime) {
  build();
  rig->transform().setLocalEulerAngles({10, 30, 0});
  struct Case {
    int level;
    int doneBefore;
    bool shown;
  };
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, true}, Case{4, 0, true}, Case{4, 1, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", done before " + std::to_string(c.doneBefore));
    Constant::CurrLevel = c.level;
    PreferenceManager::setForwardTutorialValue(c.doneBefore);
    hub->currentRotation = {};
    forwardPanel->setActive(false);
    log.clear();
    auto& v = volume("ForwardTutorial");
    enter();
    EXPECT_EQ(forwardPanel->activeSelf(), c.shown);
    const std::string name = "Level" + std::to_string(c.level) + ":MoveForward:Start";
    EXPECT_EQ(log.contains(event(name)), c.shown);
    // A shown tutorial disables its volume's collider, but a skipped one leaves it on; with level
    // 4 and done 1 the collider therefore stays enabled and the stored value stays 1.
    EXPECT_EQ(v.getComponent<eng::BoxCollider>()->enabled(), !c.shown);
    EXPECT_EQ(PreferenceManager::getForwardTutorialValue(), c.shown ? 1 : c.doneBefore);
    if (c.shown) {
      EXPECT_NEAR(hub->currentRotation.x, 10.0f, 1e-3f);
      EXPECT_NEAR(hub->currentRotation.y, 30.0f, 1e-3f);
    } else {
      EXPECT_EQ(hub->currentRotation, eng::Vec3());
    }
    // One player serves all four cases, so the old volume must go before the next is placed on the
    // same spot; otherwise two with the same tag would overlap the player.
    world.destroy(v);
    stepFrames(1);
  }
}

TEST_F(Hub, HideForwardTutorialVolumeSwitchesItselfAndTheScreenOff) {
  build();
  // Opened by hand, since SetUp leaves it closed and the check below would pass without the volume
  // doing anything.
  forwardPanel->setActive(true);
  auto& v = volume("HideForwardTutorial");
  enter();
  EXPECT_FALSE(v.activeSelf());
  EXPECT_FALSE(forwardPanel->activeSelf());
}

TEST_F(Hub, HideTutorialVolumeOpensThePanelASecondLaterOnlyIfNeverPlayed) {
  build();
  Constant::CurrLevel = 7;
  auto& v = volume("HideTutorial");
  enter();
  EXPECT_EQ(hub->hideTutorialValue, 1);
  EXPECT_TRUE(hub->HideTutorial);
  EXPECT_FALSE(v.getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(log.contains("Hide Tutorial has been done1"));
  EXPECT_TRUE(hub->isCallPending("EnableTutorialCollider"));
  EXPECT_FALSE(log.contains(event("Level7:HideTutorial:Start")));
  // With the three frames of enter() this makes 65 frames, about 1.08 s, just past the one-second
  // delay.
  stepFrames(62);
  EXPECT_TRUE(log.contains(event("Level7:HideTutorial:Start")));
  // The HUD's panel is open and time stands still for it.
  EXPECT_TRUE(hidePanel->activeSelf());
  EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
}

TEST_F(Hub, HideTutorialVolumeDoesNothingAtAllOnceThePlayerHasHidden) {
  build();
  PreferenceManager::setHideTutorialPlayed(1);
  auto& v = volume("HideTutorial");
  log.clear();
  enter();
  // Long enough for a wrongly scheduled call to have run: 73 frames with enter() are about 1.22 s.
  stepFrames(70);
  EXPECT_EQ(hub->hideTutorialValue, 0);
  EXPECT_FALSE(hub->HideTutorial);
  EXPECT_TRUE(v.getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(v.activeSelf());
  EXPECT_FALSE(hub->isCallPending());
  EXPECT_FALSE(hidePanel->activeSelf());
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  // The streamed front() is evaluated only when the check fails, which is when the log has at
  // least one line.
  EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

TEST_F(Hub, GhostIndicatorTutorialVolumeRunsOnce) {
  build();
  Constant::CurrLevel = 3;
  auto& first = volume("GhostIndicatorTutorial");
  enter();
  EXPECT_TRUE(log.contains(event("Level3:GhostIndicatorTutorial:Start")));
  EXPECT_EQ(PreferenceManager::GetGhostIndicatorTutorialStatus(), 1);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(ghostPanel->activeSelf());

  log.clear();
  // The panel is closed and the log cleared so that a reaction to the second volume would show.
  ghostPanel->setActive(false);
  auto& second = volume("GhostIndicatorTutorial");
  enter();
  EXPECT_TRUE(second.activeSelf());
  EXPECT_FALSE(ghostPanel->activeSelf());
  EXPECT_FALSE(log.containsSubstring("GhostIndicatorTutorial"));
}

TEST_F(Hub, OtherVolumesLeaveThePlayerAlone) {
  build();
  auto& v = volume("Untagged");
  log.clear();
  enter();
  EXPECT_TRUE(v.activeSelf());
  EXPECT_TRUE(v.getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(hub->isCallPending());
  EXPECT_TRUE(log.lines().empty());
}

// Adds a hint manager with one hint whose place is KeyRoom, plus an arrow and its camera, both
// hidden so that starting the guidance has to show them.
struct Guidance : Hub {
  eng::GameObject* origin = nullptr;
  eng::GameObject* arrowCam = nullptr;
  eng::GameObject* place = nullptr;
  HintManager* hints = nullptr;
  void SetUp() override {
    Hub::SetUp();
    {
      eng::World::Batch b(world);
      auto& h = world.createObject("HintManager");
      h.setTag("Hint");
      hints = &h.addComponent<HintManager>();
      place = &world.createObject("KeyRoom");
      place->transform().setPosition({6, 0, 4});
      auto& hint = world.createObject("Hint0").addComponent<HintData>();
      hint.RedirectPosition = &place->transform();
      hints->hints_data.push_back(&hint);
    }
    build();
    origin = &world.createObject("Arrow", &player->transform());
    origin->setActive(false);
    arrowCam = &world.createObject("ArrowCam");
    arrowCam->setActive(false);
    hub->origin = origin;
    hub->ArrowCam = arrowCam;
    Constant::CurrLevel = 3;
    hints->hintIndex = 0;
    hints->instructionIndex = 2;
    world.step(kDt);
  }
};

TEST_F(Guidance, StartsShowsTheArrowAndEndsOnTheNextInstruction) {
  ASSERT_EQ(hub->hintManager.get(), hints);
  hub->RedirectPlayerToHintPosition(&place->transform());
  EXPECT_TRUE(origin->activeSelf());
  EXPECT_TRUE(arrowCam->activeSelf());
  EXPECT_EQ(hub->target.get(), &place->transform());
  EXPECT_TRUE(hub->isGuiding());
  EXPECT_TRUE(log.contains(event("ShowDirectionHint:Level3:Start:HintNum_0_InstructionNum_2")));

  // The indices are advanced before the event is raised, since the End event reports the new pair,
  // 1 and 3, while previousHintIndex 0 picks the place to switch off.
  hints->previousHintIndex = 0;
  hints->hintIndex = 1;
  hints->instructionIndex = 3;
  HintManager::OnInstructionChanged.raise();
  EXPECT_FALSE(origin->activeSelf());
  EXPECT_FALSE(place->activeSelf());  // the previous hint's place is switched off
  EXPECT_TRUE(arrowCam->activeSelf());  // the arrow's own trigger switches its camera off
  EXPECT_FALSE(hub->isGuiding());
  EXPECT_EQ(log.count(event("ShowDirectionHint:Level3:End:HintNum_1_InstructionNum_3")), 1u);

  // Unsubscribed: a later instruction change is not the guidance's business any more.
  HintManager::OnInstructionChanged.raise();
  EXPECT_EQ(log.count(event("ShowDirectionHint:Level3:End:HintNum_1_InstructionNum_3")), 1u);
}

TEST_F(Guidance, RestartingSubscribesOnceAndByNameTakesAnObject) {
  EXPECT_TRUE(hub->call("RedirectPlayerToHintPosition", eng::Value(eng::Ref<eng::Object>(place))));
  hub->RedirectPlayerToHintPosition(&place->transform());
  HintManager::OnInstructionChanged.raise();
  // Two starts and one raise must give one End event; a second subscription would log it twice.
  EXPECT_EQ(log.count(event("ShowDirectionHint:Level3:End:HintNum_0_InstructionNum_2")), 1u);
}

TEST_F(Guidance, EndingCopesWithoutArrowOrPreviousHint) {
  hub->origin = nullptr;
  hints->previousHintIndex = -1;
  hub->RedirectPlayerToHintPosition(&place->transform());
  hub->OnInstructionUpdate();
  EXPECT_TRUE(place->activeSelf());
  EXPECT_TRUE(log.contains(event("ShowDirectionHint:Level3:End:HintNum_0_InstructionNum_2")));
  hints->hints_data.clear();  // an index past the list is skipped, not read
  hints->previousHintIndex = 5;
  // Nothing is asserted after this; the test passes if the call returns with index 5 and an empty
  // list.
  hub->OnInstructionUpdate();
}

TEST(AngleInRad, IsTheDirectionFromAToB) {
  EXPECT_FLOAT_EQ(PlayerController::AngleInRad({0, 0}, {1, 0}), 0.0f);
  // The difference is (0, 2), hence a quarter turn; a start away from zero shows that the first
  // point is subtracted from the second.
  EXPECT_FLOAT_EQ(PlayerController::AngleInRad({1, 1}, {1, 3}), eng::kPi / 2);
  EXPECT_FLOAT_EQ(PlayerController::AngleInRad({0, 0}, {-1, 0}), eng::kPi);
}

}  // namespace

// Guidance over a small level: a 20 x 20 floor with a wall across the middle, open at its east end.
struct GuidancePath : Hub {
  eng::GameObject* origin = nullptr;
  ArrowLookAt* arrow = nullptr;
  eng::GameObject* place = nullptr;
  std::string cacheDir;
  void staticBox(eng::Vec3 pos, eng::Vec3 size) {
    auto& g = world.createObject("Static");
    g.transform().setPosition(pos);
    g.addComponent<eng::BoxCollider>().size = size;
    g.addComponent<eng::NavMeshStatic>();
  }
  void SetUp() override {
    Hub::SetUp();
    // One folder per test: CTest runs the cases in parallel processes.
    cacheDir = (std::filesystem::temp_directory_path() /
                ("gloom-player-guidance-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                   .string();
    // A folder left by an earlier run that never reached TearDown could hold an old mesh, so it
    // goes first.
    std::filesystem::remove_all(cacheDir);
    eng::NavigationSystem::of(world).setCacheDirectory(cacheDir);
    staticBox({0, -0.5f, 0}, {20, 1, 20});
    // Spans x from -10 to 6, so the only way past is the gap between 6 and 10.
    staticBox({-2, 1, 0}, {16, 2, 0.4f});
    // The 20 x 20 box replaces the fixture's floor; player and place go to opposite sides of the
    // wall, at z -5 and 5.
    build(5.0f, /*withFloor=*/false);
    player->transform().setPosition({0, 0, -5});
    origin = &world.createObject("Arrow", &player->transform());
    arrow = &origin->addComponent<ArrowLookAt>();
    origin->setActive(false);
    hub->origin = origin;
    place = &world.createObject("Place");
    place->transform().setPosition({0, 0, 5});
    world.step(kDt);
  }
  void TearDown() override { std::filesystem::remove_all(cacheDir); }
};

TEST_F(GuidancePath, TheArrowPointsAtTheNextTurnRecomputedEveryHalfSecond) {
  hub->RedirectPlayerToHintPosition(&place->transform());
  // The first path at once: round the wall's open end.
  ASSERT_GE(hub->path.corners.size(), 3u);
  // Three corners mean at least one turn between start and end. It must lie beyond the wall's end
  // at x = 6 and near its line, z = 0.
  EXPECT_GT(hub->nextTurn().x, 6.0f);
  EXPECT_NEAR(hub->nextTurn().z, 0.0f, 1.0f);
  // The arrow is given the turn and faces it, upright.
  origin->setActive(true);
  stepFrames(1);
  EXPECT_EQ(arrow->mTarget, hub->nextTurn());
  eng::Vec3 toTurn = hub->nextTurn() - origin->transform().position();
  toTurn.y = 0;
  // A dot product above 0.999 allows about 2.6 degrees; the height was dropped above because the
  // arrow stays upright.
  EXPECT_GT(eng::Vec3::dot(origin->transform().forward(), toTurn.normalized()), 0.999f);
  EXPECT_NEAR(origin->transform().eulerAngles().x, 0.0f, 1e-3f);

  // The place moves to this side of the wall: seen at the next half-second, not before.
  place->transform().setPosition({-8, 0, -5});
  const eng::Vec3 before = hub->nextTurn();
  // With the frame stepped above that is 21 frames, 0.35 s, short of the half second; twelve more
  // make 33, or 0.55 s. The route is then straight, so the next turn is the place itself.
  stepFrames(20);
  EXPECT_EQ(hub->nextTurn(), before);
  stepFrames(12);
  EXPECT_NEAR(hub->nextTurn().x, -8.0f, 0.3f);
  EXPECT_NEAR(hub->nextTurn().z, -5.0f, 0.3f);

  // A place off the mesh gives no path with a turn: the arrow keeps its point.
  const eng::Vec3 kept = hub->nextTurn();
  // Fifty units beyond the floor's edge in both directions; 40 frames are 0.67 s, so at least one
  // recomputation falls among them.
  place->transform().setPosition({60, 0, 60});
  stepFrames(40);
  EXPECT_LT(hub->path.corners.size(), 2u);
  EXPECT_EQ(hub->nextTurn(), kept);

  // Once the instruction changes the guidance stops recomputing.
  hub->OnInstructionUpdate();
  // A reachable place again, with 60 frames for two intervals: a guidance still running would have
  // changed the turn.
  place->transform().setPosition({0, 0, 5});
  stepFrames(60);
  EXPECT_EQ(hub->nextTurn(), kept);
}
