// The shared button worked for a side beat: each use switches its objects on and calls the bound
// operation by name, the level's instruction and hint stay where they were, and a spent thing, a
// missing callee or a level already over are refused on the log without a crash.

#include "engine/ui/button.h"
#include "kit_fixture.h"
#include "levels/kit_player_use.h"
#include "levels/sequence_apply_die.h"

namespace kit_test {
namespace {

class PlayerUseTest : public KitTest {
 public:
  eng::GameObject* button = nullptr;
  void SetUp() override {
    KitTest::SetUp();
    button = &world.createObject("InterectiveBtn", &hud->transform());
    button->addComponent<eng::Button>();
    button->setActive(false);
  }
};

TEST_F(PlayerUseTest, EachUseCallsTheOperationUntilItsSequenceIsOverAndLeavesTheHintAlone) {
  hints->hintIndex = 2;
  auto& water = object("WaterShower", false);
  auto& colour = object("WaterColor", false);
  auto& head = object("ShowerHead");
  auto& dye = head.addComponent<ApplyDie>();
  dye.WaterShower = &water;
  dye.WaterColor = &colour;
  auto& steam = object("Steam", false);
  auto& tap = object("Tap");
  auto& use = tap.addComponent<PlayerUse>();
  use.target = &head;
  use.component = "ApplyDie";
  use.method = "EnableShower";
  use.objectsToEnable = {eng::Ref<eng::GameObject>(steam)};
  use.uses = 0;  // as often as the shower takes it
  frames(1);
  const int instruction = hints->instructionIndex;

  use.onInteraction();
  EXPECT_TRUE(water.activeSelf());
  EXPECT_TRUE(steam.activeSelf());
  EXPECT_TRUE(button->activeSelf()) << "a use left: the button stays offered";
  use.onInteraction();  // while the water runs: the shower refuses it, and the tap is not spent
  EXPECT_TRUE(log.containsSubstring("ShowerHead: ApplyDie: shower turned on again"));
  seconds(1.1);
  EXPECT_EQ(dye.count, 1);
  EXPECT_FALSE(use.spent());

  use.onInteraction();
  seconds(1.1);
  EXPECT_EQ(dye.count, 2);
  EXPECT_TRUE(colour.activeSelf());
  EXPECT_FALSE(head.activeSelf());
  EXPECT_TRUE(use.spent()) << "the dye is in: the shower has switched itself off";
  EXPECT_FALSE(button->activeSelf());

  use.onInteraction();  // spent: nothing more is called
  EXPECT_EQ(use.usedCount(), 3);
  EXPECT_EQ(hints->hintIndex, 2);
  EXPECT_EQ(hints->instructionIndex, instruction);
}

TEST_F(PlayerUseTest, AMissingCalleeOrALevelAlreadyOverIsRefusedOnTheLog) {
  auto& plain = object("Plain");
  auto& gate = object("Gate", false);
  auto& use = object("Latch").addComponent<PlayerUse>();
  use.target = &plain;
  use.component = "ApplyDie";
  use.method = "EnableShower";
  use.objectsToEnable = {eng::Ref<eng::GameObject>(gate)};
  frames(1);
  use.onInteraction();
  EXPECT_TRUE(gate.activeSelf()) << "what it switches on still comes";
  EXPECT_TRUE(log.containsSubstring("Level03/Latch: PlayerUse: target has no ApplyDie to call EnableShower on"))
      << ::testing::PrintToString(log.texts());

  auto& late = object("Late").addComponent<PlayerUse>();
  auto& never = object("Never", false);
  late.objectsToEnable = {eng::Ref<eng::GameObject>(never)};
  hud->isLevelWon = true;
  late.onInteraction();
  EXPECT_FALSE(never.activeSelf());
  EXPECT_EQ(late.usedCount(), 0);
  EXPECT_TRUE(log.containsSubstring("Level03/Late: PlayerUse: used after the level was already won or lost"));
}

}  // namespace
}  // namespace kit_test
