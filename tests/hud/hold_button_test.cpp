// The hold-to-act control (the sprint button): its calls run on the first finger down and the last
// finger up, and hiding the control while held counts as letting go.
#include "engine/ui/pointer.h"
#include "hud/hold_button.h"
#include "hud_fixture.h"

namespace hud_test {
namespace {

TEST_F(HudTest, HoldButtonActsOnFirstDownAndLastUpAndLetsGoWhenHidden) {
  auto& items = obj("HUDITems");
  auto& b = world.createObject("SprintBtn", &items.transform()).addComponent<HoldButton>();
  b.downCalls = {{eng::Ref<eng::GameObject>(hudObject), "HUD", "ShowWaitingBg", ""}};
  b.upCalls = {{eng::Ref<eng::GameObject>(hudObject), "HUD", "HideWaitingBg", ""}};
  eng::PointerInfo finger;

  b.onPress(finger);
  EXPECT_TRUE(b.held());
  EXPECT_TRUE(on("WaitingBg"));
  obj("WaitingBg").setActive(false);
  b.onPress(finger);  // a second finger
  EXPECT_FALSE(on("WaitingBg")) << "only the first finger acts";
  obj("WaitingBg").setActive(true);
  b.onRelease(finger);
  EXPECT_TRUE(on("WaitingBg")) << "one finger still holds it";
  b.onRelease(finger);
  EXPECT_FALSE(on("WaitingBg"));
  EXPECT_FALSE(b.held());

  b.onPress(finger);
  EXPECT_TRUE(on("WaitingBg"));
  items.setActive(false);
  EXPECT_FALSE(on("WaitingBg")) << "hidden while held: let go";
  EXPECT_FALSE(b.held());
  obj("WaitingBg").setActive(true);
  b.onRelease(finger);  // the finger that was lost lifts later
  EXPECT_TRUE(on("WaitingBg"));
}

}  // namespace
}  // namespace hud_test
