// The shared interaction button, the action of an interactable and the tool collection.

#include "enemy/way_point_movement.h"
#include "interaction/collect_crowbar.h"
#include "interaction/open_box.h"
#include "interaction/tool_collection.h"
#include "interaction_fixture.h"

namespace interaction_test {
namespace {

// The object at (0, 1, 0); the player walks up to it from the south.
constexpr eng::Vec3 kAt{0, 1, 0};
constexpr eng::Vec3 kNear{0, 0, -0.6f};
constexpr eng::Vec3 kFar{0, 0, -0.9f};  // still inside the volume, with room for a wall

struct SightCase {
  const char* name;
  bool wallBetween;
  bool precise;
  bool offered;
};

class SightTest : public InteractionTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, ButtonOnlyWithAClearLineUnlessImprecise) {
  const SightCase& c = GetParam();
  auto& thing = add<Interactable>("Thing", kAt);
  thing.preciseInteraction = c.precise;
  // A thin wall between the object and where the player stands, inside the volume.
  if (c.wallBetween) wall({0, 1, -0.15f}, {3, 3, 0.05f});
  standAt(kFar);
  EXPECT_EQ(offered(), c.offered);
  away();
  EXPECT_FALSE(offered());
  // Coming back offers it again as long as it has not been used.
  standAt(kFar);
  EXPECT_EQ(offered(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, SightTest,
                         ::testing::Values(SightCase{"clear", false, true, true},
                                           SightCase{"wall", true, true, false},
                                           SightCase{"wallImprecise", true, false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(InteractionTest, EnteredOutOfSightTheButtonComesOnceTheObjectIsSeenAndNotAfterLeaving) {
  add<Interactable>("Thing", kAt);
  // A wall that hides the object from the left half of its volume only.
  wall({-0.8f, 1, -0.15f}, {1.4f, 3, 0.05f});
  const eng::Vec3 hidden{-0.8f, 0, -0.9f}, clear{0.6f, 0, -0.9f};
  standAt(hidden);
  EXPECT_FALSE(offered());
  // A step sideways inside the volume brings it into sight: no stepping out and back in.
  standAt(clear, 30);
  EXPECT_TRUE(offered());
  away();
  EXPECT_FALSE(offered());
  // Gone out of the volume before it was seen: it is not offered later from where it is in sight.
  standAt(hidden);
  away();
  seconds(1);
  EXPECT_FALSE(offered());
}

TEST_F(InteractionTest, OnlyThePlayersCameraIsOffered) {
  add<Interactable>("Thing", kAt);
  rig->setTag("Untagged");
  standAt(kNear);
  EXPECT_FALSE(offered());
}

TEST_F(InteractionTest, OverlappingObjectsShareTheButtonLastEnteredFirst) {
  instructions(5);
  auto& a = add<Interactable>("A", {0, 1, 0});
  a.shouldSendLog = true;
  a.logEvent = "A";
  auto& b = add<Interactable>("B", {1.5f, 1, 0});
  b.shouldSendLog = true;
  b.logEvent = "B";
  standAt({-0.2f, 0, -0.5f});  // inside A only
  EXPECT_TRUE(a.isOffered());
  standAt({0.75f, 0, -0.5f});  // inside both: B was entered last
  EXPECT_TRUE(b.isOffered());
  standAt({-0.2f, 0, -0.5f});  // left B: the button goes back to A
  ASSERT_TRUE(offered());
  EXPECT_TRUE(a.isOffered());
  ASSERT_TRUE(tap());
  EXPECT_EQ(events("Level3:A"), 1);
  EXPECT_EQ(events("Level3:B"), 0);
  EXPECT_FALSE(offered());
}

TEST_F(InteractionTest, LeavingTheOtherVolumeKeepsTheButtonWithTheLastOne) {
  add<Interactable>("A", {0, 1, 0});
  auto& b = add<Interactable>("B", {1.5f, 1, 0});
  standAt({-0.2f, 0, -0.5f});
  standAt({0.75f, 0, -0.5f});
  standAt({2.0f, 0, -0.5f});  // left A, still at B
  EXPECT_TRUE(b.isOffered());
  away();
  EXPECT_FALSE(offered());
}

TEST_F(InteractionTest, TapRunsTheActionOnce) {
  instructions(4);
  auto& thing = add<Interactable>("Thing", kAt);
  thing.shouldSendLog = true;
  thing.logEvent = "Opened";
  thing.hintIndexAfterAction = 2;
  hints->hintIndex = 0;
  standAt(kNear);
  ASSERT_TRUE(tap());
  EXPECT_EQ(events("Level3:Opened"), 1);
  EXPECT_EQ(hints->instructionIndex, 1);
  EXPECT_EQ(hints->hintIndex, 2);
  EXPECT_FALSE(offered());
  EXPECT_FALSE(tap());
  // Its volume is off: coming back offers nothing.
  away();
  standAt(kNear);
  EXPECT_FALSE(offered());
  EXPECT_EQ(events("Level3:Opened"), 1);
  EXPECT_EQ(hints->instructionIndex, 1);
}

TEST_F(InteractionTest, DefaultsAdvanceTheHintAndClearTheHintIndex) {
  instructions(3);
  auto& quiet = add<Interactable>("Quiet", kAt);
  quiet.shouldUpdateHint = false;
  hints->hintIndex = 1;
  quiet.onInteraction();
  EXPECT_EQ(hints->instructionIndex, 0);
  EXPECT_EQ(hints->hintIndex, -1);  // written whatever shouldUpdateHint says
  add<Interactable>("Plain", {5, 1, 0}).onInteraction();
  EXPECT_EQ(hints->instructionIndex, 1);
}

TEST_F(InteractionTest, EncounterTimerIsReArmedOrStopped) {
  auto& enemy = world.createObject("Neighbor");
  auto& patrol = enemy.addComponent<WayPointMovement>();
  auto& rearm = add<Interactable>("Rearm", kAt);
  rearm.shouldResetEnemyEncounterTimer = true;
  rearm.enemyEncounterResetValue = 45;
  rearm.onInteraction();
  EXPECT_EQ(Constant::EncounterTime, 45);
  EXPECT_TRUE(patrol.isCallPending("StartEncounterWithPlayer"));
  auto& stop = add<Interactable>("Stop", {5, 1, 0});
  stop.shouldStopEnemyEncounterCode = true;
  stop.onInteraction();
  EXPECT_FALSE(patrol.isCallPending("StartEncounterWithPlayer"));
  EXPECT_EQ(Constant::EncounterTime, 45);
}

TEST_F(InteractionTest, LevelCompleteComesAfterItsDelay) {
  auto& goal = add<Interactable>("Goal", kAt);
  goal.showLevelComplete = true;
  goal.waitTimeForLevelComplete = 1.5f;
  goal.onInteraction();
  seconds(1.4f);
  EXPECT_FALSE(hud->isLevelCompleted);
  seconds(0.2f);
  EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(InteractionTest, EffectsAndThePickUpFlight) {
  auto& thing = add<Interactable>("Thing", {0, 1, 2});
  auto& related = world.createObject("Sparkle");
  auto& target = world.createObject("Arrow");
  target.setActive(false);
  auto& carried = world.createObject("Carried", &thing.transform());
  thing.relatedParticle = &related;
  thing.targetParticle = &target;
  thing.targetEnableTime = 0.5f;
  thing.mObject = &carried;
  standAt({0, 0, 1.2f});
  ASSERT_TRUE(tap());
  EXPECT_FALSE(related.activeSelf());
  const eng::Vec3 start = carried.transform().position();
  const eng::Vec3 cam = rig->transform().position();
  seconds(0.45f);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_NEAR(carried.transform().position().y, start.y + 0.5f, 0.05f);
  seconds(0.1f);
  EXPECT_TRUE(target.activeSelf());
  seconds(0.5f);
  // Halfway from where it was towards the camera.
  const eng::Vec3 half = start + (cam - start) * 0.5f;
  EXPECT_LT(eng::Vec3::distance(carried.transform().position(), half), 0.05f);
  EXPECT_TRUE(carried.activeSelf());
  seconds(0.6f);
  EXPECT_FALSE(carried.activeSelf());
}

TEST_F(InteractionTest, ToolCollectionFillsTheTrayAndTheCrowbarArmsTheCage) {
  auto& cageObject = world.createObject("Cage");
  auto& cage = cageObject.addComponent<eng::BoxCollider>();
  cage.isTrigger = true;
  cage.setEnabled(false);
  auto& crowbar = add<CollectCrowbar>("CrowbarInBox", kAt);
  crowbar.cageCollider = &cage;
  crowbar.onInteraction();
  EXPECT_TRUE(cage.enabled());
  auto& bat = add<ToolCollection>("Bat", {4, 1, 0});
  bat.toolId = ToolsIds::baseballBat;
  standAt({4, 0, -0.6f});
  ASSERT_TRUE(tap());
  EXPECT_TRUE(log.contains("TOOL ID:baseballBat"));
  EXPECT_TRUE(inventory->CheckItemFromInventory(ToolsIds::baseballBat));
  EXPECT_EQ(icon(0), "tool_baseballBat");
  EXPECT_EQ(eng::prefs().getString("", "?"), "12");
}

}  // namespace
}  // namespace interaction_test

namespace interaction_test {
namespace {

TEST_F(InteractionTest, BoxOffersItsPromptAndOpensOnce) {
  instructions(3);
  auto& boxObject = world.createObject("Box");
  boxObject.transform().setPosition(kAt);
  auto& volume = boxObject.addComponent<eng::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2, 4, 2};
  auto& prompt = world.createObject("Prompt");
  prompt.setActive(false);
  auto& inside = world.createObject("Inside");
  inside.setActive(false);
  auto& box = boxObject.addComponent<OpenBox>();
  box.Canvas = &prompt;
  box.Crowbar = &inside;
  standAt(kNear);
  EXPECT_TRUE(prompt.activeSelf());
  box.Open();
  EXPECT_FALSE(prompt.activeSelf());
  EXPECT_TRUE(inside.activeSelf());
  EXPECT_FALSE(volume.enabled());
  EXPECT_EQ(hints->instructionIndex, 1);
  away();
  standAt(kNear);
  EXPECT_FALSE(prompt.activeSelf());
}

}  // namespace
}  // namespace interaction_test
