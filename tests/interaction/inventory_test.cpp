// The tray and the stored tool list: collecting, restoring at level start, and what a damaged list
// or an unknown tool does.

#include "engine/prefs/preference_store.h"
#include "interaction_fixture.h"

namespace interaction_test {
namespace {

using T = ToolsIds;

TEST_F(InteractionTest, CollectingFillsSlotsInOrderAndAppendsOnce) {
  eng::prefs().setString("", "5", true);  // an earlier run's tool stays in the list
  inventory->AddTool(T::Sword);
  inventory->AddTool(T::Crowbar);
  inventory->AddTool(T::Sword);  // again: no second slot, nothing appended
  inventory->AddTool(T::Glue);
  EXPECT_EQ(icon(0), "tool_Sword");
  EXPECT_EQ(icon(1), "tool_Crowbar");
  EXPECT_EQ(icon(2), "tool_Glue");
  EXPECT_TRUE(slots[2]->activeSelf());
  EXPECT_FALSE(slots[3]->activeSelf());
  EXPECT_EQ(eng::prefs().getString("", "?"), "5,9,0,14");
}

TEST_F(InteractionTest, AToolTheInventoryDoesNotKnowChangesNothing) {
  inventory->allMyTools.pop_back();  // Paper is not listed
  inventory->AddTool(T::Paper);
  EXPECT_TRUE(log.contains("inventory does not have the reference of tool"));
  EXPECT_FALSE(slots[0]->activeSelf());
  EXPECT_EQ(eng::prefs().getString("", "?"), "?");
}

struct RestoreCase {
  const char* name;
  const char* stored;
  std::vector<ToolsIds> level;
  std::vector<std::string> slotIcons;
};

class RestoreTest : public InteractionTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OnlyTheLevelsToolsComeBackInCollectionOrder) {
  const RestoreCase& c = GetParam();
  eng::prefs().setString("", c.stored, true);
  inventory->FetchAllTools(c.level);
  for (size_t i = 0; i < kSlots; ++i) {
    const bool shown = i < c.slotIcons.size();
    EXPECT_EQ(slots[i]->activeSelf(), shown) << "slot " << i;
    if (shown) {
      EXPECT_EQ(icon(static_cast<int>(i)), c.slotIcons[i]) << "slot " << i;
    }
  }
  // Restoring never writes the list back.
  EXPECT_EQ(eng::prefs().getString("", "?"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTest,
    ::testing::Values(RestoreCase{"repeatsCollapse", "3,0,3", {T::Crowbar, T::SquechyCushion},
                                  {"tool_SquechyCushion", "tool_Crowbar"}},
                      RestoreCase{"otherLevelsToolsSkipped", "12,8,2", {T::Picture}, {"tool_Picture"}},
                      RestoreCase{"emptyStore", "", {T::Crowbar}, {}},
                      RestoreCase{"levelUsesNone", "0,12", {}, {}},
                      RestoreCase{"garbageSkippedAndKept", "0,x,,42,-1,12 ,19", {T::Crowbar, T::baseballBat, T::Paper},
                                  {"tool_Crowbar", "tool_Paper"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(InteractionTest, GarbageInTheStoredListIsNamedAndKeptWhenAppending) {
  eng::prefs().setString("", "0,x,42", true);
  inventory->FetchAllTools({T::Crowbar});
  EXPECT_TRUE(log.containsSubstring("holds \"x\", which is not a tool number"));
  EXPECT_TRUE(log.containsSubstring("holds 42, which is no tool of this game"));
  inventory->AddTool(T::Glue);
  EXPECT_EQ(eng::prefs().getString("", "?"), "0,x,42,14");
  EXPECT_EQ(icon(1), "tool_Glue");
}

TEST_F(InteractionTest, TappingTheTrayWithNothingLitDoesNothing) {
  inventory->AddTool(T::Crowbar);
  log.clear();  // the level start and the pick-up have their own events; the tap must add none
  inventory->ToolTrayItemTapped();
  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(log.containsSubstring("event Is::"));
}

}  // namespace
}  // namespace interaction_test
