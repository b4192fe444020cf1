/*
 * Drives widgets with simulated fingers and checks who receives a tap, drag or hold. Pointer calls
 * on the input state take effect in the next world step, which works through them in the order
 * given, so several moves can share one frame. The tests then compare what listeners recorded,
 * what bound calls did to a component, or what the controls read. Where a test has several stages,
 * the later ones build on the widgets, counters and screen size left by the earlier ones.
 */
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace {

// Counts calls bound in scene data.
class Hud : public eng::Component {
 public:
  int pauses = 0;
  int page = -1;
  void Pause() { ++pauses; }
  void ShowPage(int p) { page = p; }
  // Calls bound in scene data find a method by its registered name, so a method left out here
  // could not be reached by a button.
  static void reflect(eng::TypeBuilder<Hud>& t) { t.method("Pause", &Hud::Pause).method("ShowPage", &Hud::ShowPage); }
};
GLOOM_COMPONENT(Hud, eng::Component);

using Pointers = UiFixture;

TEST_F(Pointers, ATapReachesTheTopmostWidgetThatTakesPointers) {
  // Three overlapping 200 x 200 squares: Top spans x 810..1010, Bottom 860..1060, Middle 910..1110;
  // later siblings draw on top.
  auto& bottom = widget("Bottom", {0.5f, 0.5f}, {200, 200});
  auto& middle = widget("Middle", {0.5f, 0.5f}, {200, 200}, {50, 0});
  auto& top = widget("Top", {0.5f, 0.5f}, {200, 200}, {-50, 0});
  auto& bottomBtn = bottom.addComponent<eng::Button>();
  auto& middleBtn = middle.addComponent<eng::Button>();
  int bottomClicks = 0, middleClicks = 0;
  bottomBtn.clicked.add([&] { ++bottomClicks; });
  middleBtn.clicked.add([&] { ++middleClicks; });

  // The y is the same throughout; x 830 lies in Top alone, 1080 in Middle alone and 960 in all
  // three squares.
  const eng::Vec2 left{830, 540}, centre{960, 540}, right{1080, 540};
  struct Case {
    const char* what;
    std::function<void()> change;
    eng::Vec2 at;
    const char* hit;  // nullptr: nothing
  };
  // The changes add up from case to case: by the sixth, Top ignores pointers, Middle is inactive
  // and Bottom no longer blocks, so nothing is left at the centre. Reordering the rows would
  // change the expected hits.
  const Case cases[] = {
      {"the top square covers the left", [] {}, left, "Top"},
      {"the middle square is over the bottom one", [] {}, right, "Middle"},
      {"at the centre the top square wins", [] {}, centre, "Top"},
      {"a top square that ignores pointers lets them through",
       [&] { top.getComponent<eng::Image>()->takesPointers = false; }, centre, "Middle"},
      {"an inactive widget takes nothing", [&] { middle.setActive(false); }, centre, "Bottom"},
      {"a group that does not block lets pointers through",
       [&] { bottom.addComponent<eng::CanvasGroup>().blocksPointers = false; }, centre, nullptr},
      {"a canvas drawn later is on top", [&] {
         auto& o = world.createObject("Overlay");
         o.addComponent<eng::Canvas>().drawOrder = 5;
         widget("Veil", {0.5f, 0.5f}, {50, 50}, {}, &o);
       }, centre, "Veil"},
  };
  for (const Case& c : cases) {
    c.change();
    world.step();
    eng::GameObject* hit = ui().hitTest(world, c.at);
    EXPECT_EQ(hit ? hit->name() : std::string("none"), c.hit ? c.hit : "none") << c.what;
  }

  // Taps: the topmost widget gets it even when it does nothing (it blocks what lies below).
  world.destroy(world.find("Overlay"));
  // Undoes the changes made by the table, so that the three squares are stacked as at the start.
  top.getComponent<eng::Image>()->takesPointers = true;
  middle.setActive(true);
  bottom.getComponent<eng::CanvasGroup>()->blocksPointers = true;
  world.step();
  tap(0, right);
  tap(0, centre);  // Top: no button, no click for anyone
  EXPECT_EQ(middleClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  // The answer for finger 0 outlasts its release, as the tap has already lifted it.
  EXPECT_TRUE(ui().isPointerOverWidget(world, 0));
  std::vector<eng::Vec2> worldTaps;
  // The tap handler hears just the taps that no widget took: the one at (10, 10) arrives, while
  // the one at the centre stops at Top.
  eng::inputOf(world).setTapHandler([&](eng::World&, const eng::PointerEvent& e) { worldTaps.push_back(e.position); });
  tap(3, {10, 10});
  EXPECT_FALSE(ui().isPointerOverWidget(world, 3));
  tap(4, centre);
  ASSERT_EQ(worldTaps.size(), 1u);
  EXPECT_EQ(worldTaps[0], (eng::Vec2{10, 10}));
}

TEST_F(Pointers, ButtonListenersAreAddedAndRemovedAtRunTimeWhileBoundCallsStay) {
  auto& g = widget("PauseButton", {0.5f, 0.5f}, {100, 100});
  auto& btn = g.addComponent<eng::Button>();
  auto& hudObj = world.createObject("Hud");
  auto& hud = hudObj.addComponent<Hud>();
  btn.clickCalls.push_back({eng::Ref<eng::GameObject>(hudObj), "Hud", "Pause", ""});
  // The argument is stored as text and converted to the int that ShowPage takes.
  btn.clickCalls.push_back({eng::Ref<eng::GameObject>(hudObj), "", "ShowPage", "2"});
  std::vector<std::string> order;
  eng::ListenerId a = btn.clicked.add([&] { order.push_back("a"); });
  btn.clicked.add([&] { order.push_back("b"); });
  // Declared before the listener is added because the lambda captures it by reference; the id is
  // filled in when add returns, before any press can run the lambda.
  eng::ListenerId self;
  self = btn.clicked.add([&] {
    order.push_back("once");
    btn.clicked.remove(self);  // a listener may remove itself while it is called
  });

  EXPECT_TRUE(btn.press());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "once"}));
  EXPECT_EQ(hud.pauses, 1);
  EXPECT_EQ(hud.page, 2);
  EXPECT_TRUE(btn.clicked.remove(a));
  // A second removal of the same id finds nothing and says so.
  EXPECT_FALSE(btn.clicked.remove(a));
  order.clear();
  btn.press();
  EXPECT_EQ(order, (std::vector<std::string>{"b"}));

  btn.clicked.removeAll();
  order.clear();
  tap(0, {960, 540});
  EXPECT_TRUE(order.empty());
  // One call from each of the two presses and one from the tap; removeAll clears the run-time
  // listeners but leaves clickCalls alone.
  EXPECT_EQ(hud.pauses, 3);  // the scene-bound call stays

  // A listener owned by a destroyed object is skipped.
  auto& owner = world.createObject("Owner");
  btn.clicked.add([&] { order.push_back("owned"); }, &owner);
  world.destroy(owner);
  world.step();
  btn.press();
  EXPECT_TRUE(order.empty());
  // The press dropped the dead owner's entry from the list as well as skipping it.
  EXPECT_EQ(btn.clicked.size(), 0u);

  // Not interactable, by its flag or a group above it: nothing is called.
  btn.setInteractable(false);
  EXPECT_FALSE(btn.press());
  btn.setInteractable(true);
  // The button's own flag is back on by now, so the group on the canvas is the sole reason for the
  // refusal.
  canvasObj->addComponent<eng::CanvasGroup>().interactable = false;
  tap(0, {960, 540});
  EXPECT_EQ(hud.pauses, 4);  // unchanged since the owned-listener press
  EXPECT_FALSE(btn.isInteractable());
}

TEST_F(Pointers, ABoundCallThatCannotBeMadeSaysWhy) {
  auto& g = widget("Broken", {0.5f, 0.5f}, {100, 100});
  auto& btn = g.addComponent<eng::Button>();
  auto& hudObj = world.createObject("Hud");
  hudObj.addComponent<Hud>();
  // One press tries all three entries: a failed call is logged and the next one still gets its
  // turn.
  btn.clickCalls = {{eng::Ref<eng::GameObject>(hudObj), "", "Explode", ""},
                      {eng::Ref<eng::GameObject>(hudObj), "", "ShowPage", "two"},
                      {eng::Ref<eng::GameObject>(), "", "Pause", ""}};
  btn.press();
  EXPECT_TRUE(log.containsSubstring("Button \"Broken\" calls \"Explode\" on \"Hud\": no component of the object has that method"));
  EXPECT_TRUE(log.containsSubstring("Button \"Broken\" calls \"ShowPage\" on \"Hud\": \"two\" is not a valid int argument"));
  EXPECT_TRUE(log.containsSubstring("Button \"Broken\" calls \"Pause\": its target object is missing or destroyed"));
}

TEST_F(Pointers, DragsBeginPastTheThresholdAndAClickNeedsNoDragAndTheSameObject) {
  auto& area = widget("Area", {0.5f, 0.5f}, {400, 400});
  auto& ev = area.addComponent<eng::PointerEvents>();
  std::vector<std::string> got;
  eng::Vec2 beganAt, endedAt;
  ev.pressed.add([&](const eng::PointerInfo&) { got.push_back("down"); });
  ev.released.add([&](const eng::PointerInfo&) { got.push_back("up"); });
  ev.tapped.add([&](const eng::PointerInfo&) { got.push_back("click"); });
  ev.dragStarted.add([&](const eng::PointerInfo& e) {
    got.push_back("begin");
    beganAt = e.downPosition;
  });
  ev.dragMoved.add([&](const eng::PointerInfo&) { got.push_back("drag"); });
  ev.dragEnded.add([&](const eng::PointerInfo& e) {
    got.push_back("end");
    endedAt = e.position;
  });

  input().pointerDown(0, {900, 500});
  input().pointerMove(0, {905, 500});  // under the 10 px threshold
  world.step();
  // This move is 50 px from the press, so it both starts the drag and counts as its first
  // movement. That is why "begin" is followed by two "drag" entries for two moves.
  input().pointerMove(0, {950, 500});
  input().pointerMove(0, {1300, 500});  // outside the area: it keeps the press
  input().pointerUp(0, {1300, 500});
  world.step();
  // On release "up" comes before "end", and there is no "click" because a drag took place.
  EXPECT_EQ(got, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
  // The start of the drag reports where the finger went down, not the point at which it passed the
  // threshold.
  EXPECT_EQ(beganAt.x, 900);
  EXPECT_EQ(endedAt.x, 1300);
  got.clear();
  tap(1, {960, 540});
  EXPECT_EQ(got, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_FALSE(ev.held());
}

TEST_F(Pointers, StickLookPadAndSprintButtonTakeAFingerEach) {
  auto& stickObj = widget("Stick", {0, 0}, {200, 200}, {200, 200});
  auto& stick = stickObj.addComponent<eng::Joystick>();
  stick.deadBand = 0.1f;
  auto& knob = widget("Knob", {0.5f, 0.5f}, {50, 50}, {}, &stickObj);
  stick.handle = eng::Ref<eng::GameObject>(knob);
  auto& padObj = widget("LookPad", {1, 0}, {800, 800}, {-500, 500});
  auto& pad = padObj.addComponent<eng::Joystick>();
  pad.kind = eng::JoystickKind::LookPad;
  pad.lookSensitivity = 0.01f;
  auto& sprintObj = widget("Sprint", {1, 0}, {100, 100}, {-50, 50});
  auto& sprint = sprintObj.addComponent<eng::Button>();
  int touched = 0, lifted = 0;
  std::vector<eng::Vec2> moves;
  stick.fingerTouched.add([&] { ++touched; });
  stick.fingerLifted.add([&] { ++lifted; });
  stick.moved.add([&](eng::Vec2 v) { moves.push_back(v); });

  // Stick centre at (200, 200) pixels, radius 100.
  input().pointerDown(1, {250, 200});
  input().pointerDown(2, {1400, 500});
  input().pointerDown(3, {1870, 50});
  world.step();
  EXPECT_EQ(touched, 1);
  // The finger is 50 px right of the centre, and 50 / 100 gives 0.5. The dead band of 0.1 is not
  // subtracted from readings beyond it.
  EXPECT_NEAR(stick.axis("Horizontal"), 0.5f, 1e-5);
  EXPECT_EQ(stick.axis("Vertical"), 0);
  EXPECT_TRUE(sprint.isPressed());
  EXPECT_TRUE(pad.touched());
  EXPECT_NEAR(knob.transform().localPosition().x, 50, 1e-3);

  input().pointerMove(1, {200, 500});  // far above: clamped to the unit circle
  input().pointerMove(2, {1450, 480});
  world.step();
  EXPECT_NEAR(stick.vertical(), 1.0f, 1e-5);
  EXPECT_NEAR(stick.horizontal(), 0.0f, 1e-5);
  // A look pad reads the movement since the last frame times its sensitivity: (50, -20) * 0.01
  // gives (0.5, -0.2).
  EXPECT_NEAR(pad.horizontal(), 0.5f, 1e-5);
  EXPECT_NEAR(pad.vertical(), -0.2f, 1e-5);
  world.step();  // no motion this frame: the look pad reads 0, the stick holds
  EXPECT_EQ(pad.value(), (eng::Vec2{}));
  EXPECT_NEAR(stick.vertical(), 1.0f, 1e-5);
  // An offset of (5, 5) is about 7.1 px long, or 0.07 of the radius, which is below the dead band
  // of 0.1.
  input().pointerMove(1, {205, 205});  // inside the dead zone
  world.step();
  EXPECT_EQ(stick.value(), (eng::Vec2{}));

  // Deactivating the stick releases its finger and zeroes its axes; that finger drives it no more.
  input().pointerMove(1, {300, 200});
  world.step();
  EXPECT_NEAR(stick.horizontal(), 1.0f, 1e-5);
  stickObj.setActive(false);
  // The release happens inside setActive, with no step needed.
  EXPECT_EQ(lifted, 1);
  EXPECT_FALSE(stick.touched());
  EXPECT_EQ(stick.value(), (eng::Vec2{}));
  stickObj.setActive(true);
  // Finger 1 is still down, but the stick let go of it and does not pick it up again from a move
  // alone.
  input().pointerMove(1, {250, 200});
  world.step();
  EXPECT_EQ(stick.value(), (eng::Vec2{}));
  EXPECT_EQ(touched, 1);
  EXPECT_TRUE(sprint.isPressed());  // the other fingers are untouched
  input().pointerUp(3, {1870, 50});
  input().pointerUp(1, {250, 200});
  world.step();
  EXPECT_FALSE(sprint.isPressed());
  // Lifting finger 1 is not counted twice, since the stick had already reported it as lifted.
  EXPECT_EQ(lifted, 1);

  // Driven from code, as scenario scripts do.
  stick.setAxes(0, -2);
  world.runFrames(3);
  EXPECT_EQ(stick.value(), (eng::Vec2{0, -1}));
  EXPECT_EQ(touched, 2);
  pad.setAxes(0.3f, 0);
  world.runFrames(3);
  EXPECT_NEAR(pad.horizontal(), 0.3f, 1e-6);
  stick.release();
  EXPECT_EQ(lifted, 2);
  EXPECT_EQ(stick.value(), (eng::Vec2{}));
  EXPECT_FALSE(moves.empty());
}

TEST_F(Pointers, SliderAndScrollViewFollowThePointer) {
  auto& sObj = widget("Volume", {0.5f, 0.5f}, {1000, 40});
  auto& slider = sObj.addComponent<eng::Slider>();
  auto& fillObj = widget("Fill", {0, 0}, {0, 0}, {}, &sObj, false);
  fillObj.getComponent<eng::UiRect>()->anchorMax = {1, 1};
  slider.fillRect = eng::Ref<eng::GameObject>(fillObj);
  slider.maximum = 10;
  slider.integersOnly = true;
  std::vector<float> changes;
  slider.changed.add([&](float v) { changes.push_back(v); });
  // The bar covers x 460 to 1460, so 740 px in is 7.4 on a range up to 10 and rounds to 7.
  input().pointerDown(0, {460 + 740, 540});  // 74% across
  world.step();
  input().pointerMove(0, {460 + 741, 540});  // still rounds to 7: no second change
  input().pointerUp(0, {460 + 741, 540});
  world.step();
  EXPECT_EQ(slider.value(), 7);
  EXPECT_EQ(changes, (std::vector<float>{7}));
  EXPECT_FLOAT_EQ(fillObj.getComponent<eng::UiRect>()->anchorMax.x, 0.7f);
  // The quiet setter still clamps to the maximum but does not call the listeners.
  slider.setValueQuietly(20);
  EXPECT_EQ(slider.value(), 10);
  EXPECT_EQ(changes.size(), 1u);

  ui().setScreenSize(3840, 2160);  // scale 2: pointer pixels are half as many canvas units
  auto& view = widget("Pages", {0.5f, 0.5f}, {600, 300});
  // Without an image the content takes no pointers itself, so the press lands on the view. The
  // view also covers the slider, being a later sibling.
  auto& content = widget("Content", {0, 0.5f}, {1800, 300}, {}, &view, false);
  auto& scroll = view.addComponent<eng::ScrollView>();
  scroll.content = eng::Ref<eng::GameObject>(content);
  int ends = 0;
  scroll.dragEnded.add([&](const eng::PointerInfo&) { ++ends; });
  input().pointerDown(0, {1900, 1080});
  input().pointerMove(0, {1800, 1090});
  input().pointerMove(0, {1700, 1100});
  input().pointerUp(0, {1700, 1100});
  world.step();
  // The finger moved 200 px left from where it went down, which is 100 canvas units at scale 2.
  // The 20 px of upward movement does not shift the content.
  EXPECT_EQ(scroll.contentPosition(), (eng::Vec2{-100, 0}));
  EXPECT_EQ(ends, 1);
  scroll.setContentWidth(2400);
  EXPECT_EQ(scroll.contentWidth(), 2400);
}

}  // namespace

namespace {

TEST_F(Pointers, AWidgetDestroyedByItsOwnClickIsNoLongerHit) {
  auto& under = widget("Under", {0.5f, 0.5f}, {300, 300});
  auto& popup = widget("Popup", {0.5f, 0.5f}, {100, 100});
  auto& close = popup.addComponent<eng::Button>();
  close.clicked.add([&] { world.destroy(popup); });
  tap(0, {960, 540});  // the layout of this frame still lists the popup when it goes
  EXPECT_EQ(world.find("Popup"), nullptr);
  // No step is made after the tap, so the hit test itself has to pass over the destroyed popup.
  EXPECT_EQ(ui().hitTest(world, {960, 540}), &under);
}

}  // namespace
