// Tool placers: the three kinds, the tray light, using a tool once or many times, the inventory
// tutorial, and doors that open when the tool is placed.

#include "interaction/tool_placer.h"
#include <optional>

#include "engine/physics/box_collider.h"
#include "interaction/door_manual.h"
#include "interaction/tool_placer_as_door.h"
#include "interaction_fixture.h"

namespace interaction_test {
namespace {

using T = ToolsIds;
constexpr eng::Vec3 kAt{0, 1, 0};
constexpr eng::Vec3 kNear{0, 0, -0.6f};

ToolPlacer& needs(ToolPlacer& p, T tool) {
  p.isInventoryDependant = true;
  p.DependancyTool = tool;
  p.shouldSendLog = true;
  p.logEvent = "Placed";
  return p;
}

TEST_F(InteractionTest, HeldToolLightsUpAndATapOnTheTrayPlacesIt) {
  instructions(3);
  auto& placer = needs(add<ToolPlacer>("Placer", kAt), T::Glue);
  placer.hintIndexAfterAction = 1;
  inventory->AddTool(T::Crowbar);
  inventory->AddTool(T::Glue);
  standAt(kNear);
  EXPECT_FALSE(offered());  // the tray is the way to use it, not the button
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(lit(1));
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Placed"), 1);
  EXPECT_EQ(hints->hintIndex, 1);
  EXPECT_EQ(hints->instructionIndex, 1);
  // Single use: the light goes off, the icon stays, and the spot is used up.
  EXPECT_FALSE(lit(1));
  EXPECT_EQ(icon(1), "tool_Glue");
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Placed"), 1);
  away();
  standAt(kNear);
  EXPECT_FALSE(lit(1));
}

TEST_F(InteractionTest, AToolUsedManyTimesStaysLitAndWorksAgain) {
  auto& placer = needs(add<ToolPlacer>("Swing", kAt, false), T::Sword);
  (void)placer;
  inventory->AddTool(T::Sword);
  standAt(kNear);
  inventory->ToolTrayItemTapped();
  EXPECT_TRUE(lit(0));
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Placed"), 2);
}

TEST_F(InteractionTest, WithoutItsToolThePlacerOffersNothing) {
  needs(add<ToolPlacer>("Placer", kAt), T::Glue);
  inventory->AddTool(T::Crowbar);
  standAt(kNear);
  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(offered());
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Placed"), 0);
}

TEST_F(InteractionTest, FirstLitPlacerStaysCurrentAndLeavingSwitchesItOff) {
  needs(add<ToolPlacer>("First", {0, 1, 0}), T::Crowbar);
  auto& second = needs(add<ToolPlacer>("Second", {1.5f, 1, 0}), T::Glue);
  second.logEvent = "Second";
  inventory->AddTool(T::Crowbar);
  inventory->AddTool(T::Glue);
  standAt({-0.2f, 0, -0.5f});
  standAt({0.75f, 0, -0.5f});  // inside both
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  standAt({2.0f, 0, -0.5f});  // left the first without using the crowbar
  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(lit(1));  // the second was ignored on arrival
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Second"), 0);
}

TEST_F(InteractionTest, CheckpointActsOnArrivalOnce) {
  auto& spot = add<ToolPlacer>("Spot", kAt);
  spot.isCheckPoint = true;
  spot.shouldSendLog = true;
  spot.logEvent = "Reached";
  standAt(kNear);
  EXPECT_EQ(events("Level3:Reached"), 1);
  EXPECT_FALSE(offered());
  away();
  standAt(kNear);
  EXPECT_EQ(events("Level3:Reached"), 1);
}

TEST_F(InteractionTest, PlainPlacerUsesTheButtonAndEnablesItsObjectLater) {
  auto& spot = add<ToolPlacer>("Spot", kAt);
  spot.shouldSendLog = true;
  spot.logEvent = "Set";
  auto& prank = world.createObject("Prank");
  prank.setActive(false);
  spot.mObject = &prank;
  spot.mObjectTime = 1.0f;
  standAt(kNear);
  ASSERT_TRUE(offered());
  ASSERT_TRUE(tap());
  EXPECT_EQ(events("Level3:Set"), 1);
  EXPECT_FALSE(offered());
  seconds(0.9f);
  EXPECT_FALSE(prank.activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(prank.activeSelf());
}

struct TutorialCase {
  int level;
  int stored;
};

class InventoryTutorialTest : public InteractionTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(InventoryTutorialTest, ShownAtThePlacerAndStoredOnlyOnLevelTwo) {
  Constant::CurrLevel = GetParam().level;
  auto& placer = needs(add<ToolPlacer>("Tutorial", kAt), T::MasterKey);
  placer.shouldShowTutorial = true;
  inventory->AddTool(T::MasterKey);
  standAt(kNear);
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_EQ(events("Level" + std::to_string(GetParam().level) + ":InventoryTutorial:Start"), 1);
  EXPECT_FLOAT_EQ(placer.getComponent<eng::BoxCollider>()->size.x, 4.0f);
  EXPECT_EQ(eng::prefs().getInt("InventoryTutorial", 0), 0);  // not before the tool is used
  inventory->ToolTrayItemTapped();
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_EQ(eng::prefs().getInt("InventoryTutorial", 0), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Levels, InventoryTutorialTest, ::testing::Values(TutorialCase{2, 2}, TutorialCase{3, 0}));

TEST_F(InteractionTest, DoorPlacerSwingsEveryDoorAtOnce) {
  auto& placer = add<ToolPlacerAsDoor>("Cage", kAt);
  auto& left = world.createObject("Left");
  auto& right = world.createObject("Right");
  placer.doors = {eng::Ref<eng::GameObject>(left), eng::Ref<eng::GameObject>(right)};
  placer.doorsOpeningValue = {{0, 90, 0}, {0, 270, 0}};
  placer.doorOpeningTime = {1.0f, 0.5f};
  standAt(kNear);
  ASSERT_TRUE(tap());
  seconds(0.6f);
  EXPECT_NEAR(right.transform().localEulerAngles().y, 270, 0.5f);
  EXPECT_LT(left.transform().localEulerAngles().y, 89);
  seconds(0.5f);
  EXPECT_NEAR(left.transform().localEulerAngles().y, 90, 0.5f);
}

// A door of the house named by the placer opens on its own hinge, as its door buttons would swing it:
// the door's object stays where it is (its doorway and volumes with it), the panel stops being solid
// once open, and a door the level had locked shut is an ordinary door from then on.
TEST_F(InteractionTest, DoorPlacerOpensAHouseDoorOnItsOwnHinge) {
  std::optional<eng::World::Batch> batch(world);
  auto& door = world.createObject("HouseDoor");
  door.transform().setLocalEulerAngles({0, 270, 0});
  auto& pivot = world.createObject("Pivot", &door.transform());
  auto& panel = world.createObject("Panel", &pivot.transform()).addComponent<eng::BoxCollider>();
  auto& manual = door.addComponent<DoorManual>();
  manual.doorPivot = &pivot;
  manual.doorOpeningValue = {0, 90, 0};
  manual.isClosedDoor = true;
  batch.reset();
  auto& placer = add<ToolPlacerAsDoor>("Lock", kAt);
  placer.doorNames = {"HouseDoor"};
  needs(placer, T::MasterKey);
  inventory->AddTool(T::MasterKey);
  standAt(kNear);
  inventory->ToolTrayItemTapped();
  EXPECT_EQ(events("Level3:Placed"), 1);
  EXPECT_TRUE(manual.isOpen);
  EXPECT_FALSE(manual.isClosedDoor);
  seconds(2.1f);
  EXPECT_NEAR(pivot.transform().localEulerAngles().y, 90, 0.5f);
  EXPECT_NEAR(door.transform().localEulerAngles().y, 270, 0.5f) << "the door's own frame does not turn";
  EXPECT_FALSE(panel.enabled()) << "an open panel is out of the way";
  EXPECT_FALSE(log.containsSubstring("ToolPlacerAsDoor")) << "a house door needs no angles of its own";
}

TEST_F(InteractionTest, DoorPlacerWithoutDoorsIsAPlainPlacer) {
  auto& placer = add<ToolPlacerAsDoor>("Empty", kAt);
  placer.shouldSendLog = true;
  placer.logEvent = "Empty";
  standAt(kNear);
  ASSERT_TRUE(tap());
  EXPECT_EQ(events("Level3:Empty"), 1);
  EXPECT_FALSE(log.containsSubstring("ToolPlacerAsDoor"));
}

}  // namespace
}  // namespace interaction_test
