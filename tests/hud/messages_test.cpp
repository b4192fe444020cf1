// The toast, the warning line, the blinking alert and the story board's pages.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "hud/button_action.h"
#include "hud/drag_scroll_rect.h"
#include "hud/enable_red_controls.h"
#include "hud/target_frame_rate.h"
#include "engine/platform/platform.h"
#include "hud/paging.h"
#include "hud/show_alert.h"
#include "hud/toast.h"
#include "hud/warning_message.h"

namespace {

// Each test builds a few objects in an empty world, lets a HUD component act on them, and reads
// the result from those objects. Time moves through step and runFor, so a delay is pinned by
// looking shortly before and shortly after it should end. googletest makes a fresh fixture for
// each test, so objects and captured log lines do not carry over. Story adds a wired page board,
// which its tests turn by call, by swipe and by timer.
struct Messages : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
};

TEST_F(Messages, ASecondToastRestartsTheHideDelay) {
  auto& o = world.createObject("Toast");
  auto& group = world.createObject("Group", &o.transform()).addComponent<eng::CanvasGroup>();
  auto& text = world.createObject("Text", &group.gameObject().transform()).addComponent<eng::Text>();
  auto& toast = o.addComponent<Toast>();
  EXPECT_EQ(Toast::current.get(), &toast);
  EXPECT_EQ(group.alpha, 0.0f);
  world.step();
  toast.Show("One hint has been awarded to you", 2);
  EXPECT_EQ(text.text, "One hint has been awarded to you");
  EXPECT_EQ(group.alpha, 1.0f);
  // The second call comes at 1.5 s with a delay of 2 s, so the toast is due to hide at 3.5 s and
  // not at 2 s: it is still up at 1.5 + 1.9 = 3.4 s and gone at 3.55 s.
  world.runFor(1.5);
  EXPECT_TRUE(Toast::showCurrent("Again", 2));
  world.runFor(1.9);
  EXPECT_EQ(group.alpha, 1.0f) << "the first call's delay no longer counts";
  world.runFor(0.15);
  EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(Messages, WarningLineShowsForTwoSeconds) {
  auto& line = world.createObject("Warning");
  line.setActive(false);
  auto& text = world.createObject("Text").addComponent<eng::Text>();
  auto& w = world.createObject("Messages").addComponent<WarningMessage>();
  w.WarningObject = eng::Ref<eng::GameObject>(line);
  w.WarningText = eng::Ref<eng::Text>(&text);
  world.step();
  EXPECT_TRUE(w.call("ShowWarning", std::string("Find the key first")));
  EXPECT_TRUE(line.activeSelf());
  EXPECT_EQ(text.text, "Find the key first");
  world.runFor(1.95);
  EXPECT_TRUE(line.activeSelf());
  world.runFor(0.1);
  EXPECT_FALSE(line.activeSelf());
}

TEST_F(Messages, AlertBlinksEveryThreeTenthsWhileActive) {
  auto& alert = world.createObject("Alert");
  auto& o = world.createObject("Blinker");
  // The object stays off until Alert is set, so the component does not become active without its
  // target.
  o.setActive(false);
  o.addComponent<ShowAlert>().Alert = eng::Ref<eng::GameObject>(alert);
  o.setActive(true);
  int flips = 0;
  // Read after switching on, so a change made by the activation itself is not counted. Flips then
  // fall near 0.3, 0.6 and 0.9 s; the next would be due at 1.2 s.
  bool last = alert.activeSelf();
  for (int i = 0; i < 60; ++i) {  // one second
    world.step();
    if (alert.activeSelf() != last) ++flips, last = alert.activeSelf();
  }
  EXPECT_EQ(flips, 3);
  o.setActive(false);
  // At the same pace this second would hold three more flips, at 1.2, 1.5 and 1.8 s. An odd number
  // leaves the alert in the other state, so a blink that went on would be seen.
  world.runFor(1);
  EXPECT_EQ(alert.activeSelf(), last) << "no blinking once switched off";
}

TEST_F(Messages, RedLightsGoOutOneByOneThenTheCutSceneStarts) {
  auto& o = world.createObject("Controls");
  o.setActive(false);
  auto& red = o.addComponent<EnableRedControls>();
  std::vector<eng::GameObject*> lights;
  for (int i = 0; i < 3; ++i) {
    lights.push_back(&world.createObject("Red" + std::to_string(i)));
    red.redLights.emplace_back(*lights.back());
  }
  auto& cinematic = world.createObject("SecondCinematic");
  cinematic.setActive(false);
  red.secondCinematic = eng::Ref<eng::GameObject>(cinematic);
  auto& door = world.createObject("MachineDoor");
  red.switchMachineDoor = eng::Ref<eng::GameObject>(door);
  o.setActive(true);
  // The first light goes out between the looks at 0.95 and 1.05 s and the second by 1.25 s, with
  // the cut scene still off. By 1.75 s the third is out and the cut scene has started.
  world.runFor(0.95);
  EXPECT_TRUE(lights[0]->activeSelf());
  world.runFor(0.1);
  EXPECT_FALSE(lights[0]->activeSelf());
  EXPECT_TRUE(lights[1]->activeSelf());
  world.runFor(0.2);
  EXPECT_FALSE(lights[1]->activeSelf());
  EXPECT_FALSE(cinematic.activeSelf());
  world.runFor(0.5);
  EXPECT_FALSE(lights[2]->activeSelf());
  EXPECT_TRUE(cinematic.activeSelf());
  // The runs add up to 2.05 s since activation, so the door turns alongside the lights and not
  // after them.
  world.runFor(0.3);  // the door's two-second turn
  EXPECT_LT(eng::Quat::angle(door.transform().rotation(), eng::Quat::euler(0, 180, -90)), 0.5f);
}

TEST_F(Messages, TargetFrameRateIsAskedOfTheApp) {
  auto& o = world.createObject("Rate");
  o.setActive(false);
  o.addComponent<TargetFrameRate>().FrameRate = 30;
  o.setActive(true);
  EXPECT_EQ(eng::platform::targetFrameRate(), 30);
  // The rate is held by the platform and not by the world, so it would stay at 30 for later tests
  // in the same process.
  eng::platform::setTargetFrameRate(0);
}

struct Story : Messages {
  Paging* paging = nullptr;
  eng::GameObject* content = nullptr;
  void SetUp() override {
    auto& board = world.createObject("StoryBoard");
    board.addComponent<eng::Canvas>();
    auto& view = world.createObject("View", &board.transform());
    auto& viewRect = view.addComponent<eng::UiRect>();
    viewRect.size = {1200, 600};
    content = &world.createObject("Content", &view.transform());
    content->addComponent<eng::UiRect>();
    auto& page = world.createObject("Page", &board.transform());
    page.addComponent<eng::UiRect>();
    page.addComponent<eng::Image>();
    page.setActive(false);
    auto& dots = world.createObject("Dots", &board.transform());
    auto& dot = world.createObject("Dot", &board.transform());
    dot.addComponent<eng::Image>();
    dot.addComponent<ButtonAction>();
    dot.setActive(false);
    paging = &board.addComponent<Paging>();
    paging->Pages = 3;
    paging->StoryImages = {"story1", "story2", "story3"};
    paging->PageWith = eng::Ref<eng::UiRect>(&viewRect);
    paging->Scroll_Rect = eng::Ref<eng::GameObject>(*content);
    paging->DummyImage = eng::Ref<eng::GameObject>(page);
    paging->DummyToggleButton = eng::Ref<eng::GameObject>(dot);
    paging->Button_Rect = eng::Ref<eng::GameObject>(dots);
    world.step();
  }
};

TEST_F(Story, PagesLieSideBySideAndWrapOnlyForward) {
  ASSERT_EQ(paging->pageImages.size(), 3u);
  // Three pages of the view's width, 1200, make the content 3600 wide, and page i starts at 1200 *
  // i.
  EXPECT_EQ(content->getComponent<eng::UiRect>()->size.x, 3600.0f);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* p = paging->pageImages[static_cast<size_t>(i)].get();
    EXPECT_EQ(p->name(), std::to_string(i + 1));
    EXPECT_EQ(p->transform().localPosition().x, 1200.0f * static_cast<float>(i));
    EXPECT_EQ(p->getComponent<eng::Image>()->sprite, "story" + std::to_string(i + 1));
  }
  paging->JumpToPreviousPage();
  EXPECT_EQ(paging->CurrentPage, 0) << "the first page stays";
  paging->JumpToNextPage();
  // No step lies between the jumps and the check, so the content has to move within the call: page
  // 2 puts it at -2 * 1200 = -2400.
  paging->JumpToNextPage();
  EXPECT_EQ(paging->CurrentPage, 2);
  EXPECT_EQ(paging->contentPosition(), -2400.0f);
  paging->JumpToNextPage();
  EXPECT_EQ(paging->CurrentPage, 0) << "after the last page comes the first";
  EXPECT_EQ(paging->contentPosition(), 0.0f);
}

TEST_F(Story, SwipesAndIndicatorsTurnThePages) {
  auto& drag = paging->gameObject().addComponent<DragScrollRect>();
  drag._paing = eng::Ref<Paging>(paging);
  drag.swipe(900, 300);  // to the left: next
  EXPECT_EQ(paging->CurrentPage, 1);
  drag.swipe(500, 500);  // no movement: no page change
  EXPECT_EQ(paging->CurrentPage, 1);
  drag.swipe(300, 900);
  EXPECT_EQ(paging->CurrentPage, 0);

  // Indicators are named by their page and listed in reverse order.
  ASSERT_EQ(paging->indicatorButtons.size(), 3u);
  // Entry 0 belongs to the last page; its name 3 selects the zero-based page 2.
  eng::GameObject* third = paging->indicatorButtons[0].get();
  EXPECT_EQ(third->name(), "3");
  third->getComponent<ButtonAction>()->CallParentFunction();
  EXPECT_EQ(paging->CurrentPage, 2);
  EXPECT_EQ(third->getComponent<eng::Image>()->color.a, 1.0f);
  paging->SetButtons("7");
  EXPECT_EQ(paging->CurrentPage, 2);
  EXPECT_TRUE(log.containsSubstring("\"7\" names no page (1..3)"));
}

TEST_F(Story, AutoPlayAdvancesEveryDelayAndStopsAtTheLastPage) {
  paging->AutoPlayDelay = paging->savedDelay = 2;
  paging->MoveTime = 10;
  paging->Auto_Play = true;
  paging->StartAutoPlay();
  world.runFor(2.1);
  EXPECT_EQ(paging->CurrentPage, 1);
  // The first turn is due at 2 s. Its 1200 units take 12 frames, or 0.2 s, so the second comes at
  // about 4.2 s and its own scroll ends near 4.4 s, before the look at 4.5 s.
  world.runFor(2.4);  // the scroll to page 1 took a frame per 100 units before the count went on
  EXPECT_EQ(paging->CurrentPage, 2);
  EXPECT_FALSE(paging->Auto_Play);
  EXPECT_NEAR(paging->contentPosition(), -2400.0f, 1e-3f);
  // Six more seconds hold three delays. Auto play has to stay off, because another turn from the
  // last page would wrap to the first.
  world.runFor(6);
  EXPECT_EQ(paging->CurrentPage, 2);
}

}  // namespace
