/*
 * Checks where UI rectangles land on screen, what goes into the draw list, and how image values
 * and widget types behave. The tests build widgets under the fixture's canvas, change the screen
 * size, transforms or components, and then ask the UI system for the result in pixels. Those
 * queries answer at once, without a world step in between. Pixel y grows upwards, so a rectangle's
 * x and y are its lower-left corner. The last test leaves the fixture aside and goes through the
 * type registry.
 */
#include <cmath>

#include "engine/ui/joystick.h"
#include "ui_fixture.h"

namespace {

using Layout = UiFixture;

TEST_F(Layout, TheScalerKeepsLayoutsOnEveryScreenRatio) {
  // A 200 x 100 button 40 units in from the top-right corner, and a bar stretched along the bottom
  // with 20 units inset on each side.
  auto& corner = widget("Pause", {1, 1}, {200, 100}, {-40, -40});
  // With the pivot on the same corner as the anchor, the offset runs from the screen's corner to
  // the button's own corner. The left edge is then 40 + 200 units from the right side and the
  // bottom edge 40 + 100 from the top, hence the 240 and 140 expected below.
  corner.getComponent<eng::UiRect>()->pivot = {1, 1};
  auto& bar = widget("Bar", {0, 0}, {-40, 50}, {0, 30});
  // Between spread anchors the size is added to the anchored span, so -40 makes the bar 40 units
  // narrower than the screen, and the centred pivot splits that into 20 per side.
  bar.getComponent<eng::UiRect>()->anchorMax = {1, 0};
  bar.getComponent<eng::UiRect>()->pivot = {0.5f, 0};

  struct Case {
    float w, h, match, scale;
  };
  // A match of 0 takes the width ratio to 1920 x 1080, 1 takes the height ratio, and values
  // between mix their logarithms. For the last case the ratios 1.067 and 1.422 give the root of
  // their product, about 1.232, where a plain average would give 1.244.
  const Case cases[] = {
      {1920, 1080, 0.5f, 1.0f},
      {3840, 2160, 0.0f, 2.0f},
      {2520, 1080, 1.0f, 1.0f},                            // 21:9 phone keeping the height
      {2520, 1080, 0.0f, 2520.0f / 1920},                  // ... keeping the width
      {2520, 1080, 0.5f, std::sqrt(2520.0f / 1920)},       // ... halfway, in log space
      {1440, 1080, 1.0f, 1.0f},                            // 4:3 tablet
      {2048, 1536, 0.5f, std::sqrt(2048.0f / 1920 * 1536.0f / 1080)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    ui().setScreenSize(c.w, c.h);
    scaler->match = c.match;
    float s = ui().pixelScaleOf(corner);
    EXPECT_NEAR(s, c.scale, 1e-4);
    // The corner button keeps its distance from the corner, in canvas units.
    expectRect(rectOf(corner), {c.w - 240 * s, c.h - 140 * s, 200 * s, 100 * s}, 1e-2f);
    expectRect(rectOf(bar), {20 * s, 30 * s, c.w - 40 * s, 50 * s}, 1e-2f);
  }
  // A fixed scale ignores the screen, which is still 2048 x 1536 from the last case.
  scaler->mode = eng::FitMode::FixedScale;
  scaler->fixedScale = 3;
  EXPECT_EQ(ui().pixelScaleOf(corner), 3);
}

TEST_F(Layout, ChildrenLayOutInTheirParentAndLocalScaleScalesAboutThePivot) {
  auto& panel = widget("Panel", {0.5f, 0.5f}, {400, 200});
  auto& fill = widget("Fill", {0, 0}, {-20, -20}, {}, &panel);
  fill.getComponent<eng::UiRect>()->anchorMax = {1, 1};
  auto& dot = widget("Dot", {1, 0}, {10, 10}, {0, 0}, &panel);
  // The centre of the screen is (960, 540), so the panel starts at 960 - 200 and 540 - 100. The
  // dot is centred on the panel's lower-right corner, (1160, 440).
  expectRect(rectOf(panel), {760, 440, 400, 200});
  expectRect(rectOf(fill), {770, 450, 380, 180});
  expectRect(rectOf(dot), {1155, 435, 10, 10});
  // A pulse tween scales the panel by 1.5 about its centre: children go with it.
  panel.transform().setLocalScale({1.5f, 1.5f, 1});
  expectRect(rectOf(panel), {660, 390, 600, 300});
  expectRect(rectOf(fill), {675, 405, 570, 270});
  // Moving the object moves the rectangle: the anchored position is the local position.
  panel.transform().setLocalPosition({100, 0, 0});
  // The panel is still scaled by 1.5, so this is 660 + 100 and not the unscaled left edge of 760
  // seen earlier.
  EXPECT_NEAR(rectOf(panel).x, 760, 1e-3);
  EXPECT_FALSE(ui().screenRectOf(world.createObject("Loose")).has_value());
}

TEST_F(Layout, TheDrawListIsInDrawOrderWithGroupAlphaAndWhatToDraw) {
  auto& back = widget("Back", {0.5f, 0.5f}, {100, 100});
  back.getComponent<eng::Image>()->sprite = "panel";
  back.getComponent<eng::Image>()->color = {1, 0, 0, 0.5f};
  auto& label = widget("Label", {0.5f, 0.5f}, {80, 20}, {}, &back, false);
  auto& txt = label.addComponent<eng::Text>();
  txt.text = "Level 3";
  txt.bold = true;
  txt.fontSize = 30;
  auto& front = widget("Front", {0.5f, 0.5f}, {50, 50});
  auto& hidden = widget("Hidden", {0.5f, 0.5f}, {50, 50});
  hidden.setActive(false);
  auto& off = widget("Off", {0.5f, 0.5f}, {50, 50});
  // An inactive object and a disabled image are two separate ways to drop out of the list, so both
  // are tried.
  off.getComponent<eng::Image>()->setEnabled(false);
  auto& group = back.addComponent<eng::CanvasGroup>();
  group.setAlpha(0.5f);

  auto& overlayObj = world.createObject("Overlay");
  overlayObj.addComponent<eng::Canvas>().drawOrder = 10;
  auto& over = widget("Over", {0.5f, 0.5f}, {10, 10}, {}, &overlayObj);
  // Created last but drawn first: the canvas's drawOrder outranks the order of creation.
  auto& underObj = world.createObject("Under");
  underObj.addComponent<eng::Canvas>().drawOrder = -1;
  widget("Below", {0.5f, 0.5f}, {10, 10}, {}, &underObj);

  ui().setScreenSize(3840, 2160);  // the overlay has no scaler: scale 1; the main canvas scales by 2
  const auto& items = ui().drawList(world);
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Below", "Back", "Label", "Front", "Over"}));
  // Stops the test here on a wrong count, since the checks below index the list.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].image->sprite, "panel");
  // The group's alpha multiplies the widget's own: 0.5 * 0.5 for the image, and 1 * 0.5 for the
  // label, which is covered as a child.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
  EXPECT_EQ(items[2].text->text, "Level 3");
  EXPECT_TRUE(items[2].text->bold);
  EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].fontPixels, 60);
  expectRect(items[1].rect, {1820, 980, 200, 200});
  expectRect(items[4].rect, {1915, 1075, 10, 10});
  (void)front;
  (void)over;
}

TEST_F(Layout, FillAmountStaysWithinZeroAndOneAndColourKeepsSinglePrecision) {
  auto& g = widget("Timer", {0.5f, 0.5f}, {10, 10});
  auto& img = *g.getComponent<eng::Image>();
  struct Case {
    float in, out;
  };
  for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 1}, Case{-0.0f, 0}}) {
    img.setFillAmount(c.in);
    EXPECT_EQ(img.fillAmount(), c.out) << c.in;
  }
  img.setFillAmount(-1e-9f);
  EXPECT_TRUE(img.fillAmount() == 0.0f);  // exact: a countdown tests "== 0"

  // From scene data the field is written directly; the image clamps it when it is created.
  const eng::TypeInfo* ti = eng::TypeRegistry::instance().find("Image");
  ASSERT_NE(ti, nullptr);
  auto& h = world.createObject("FromData", &canvasObj->transform());
  // While the object is inactive the new component is not started, which leaves room to write the
  // raw field first. Activating it then brings the stored 3 down to 1.
  h.setActive(false);
  eng::Component* c = h.addComponent(*ti);
  const eng::FieldDesc* f = nullptr;
  for (auto* fd : ti->allFields())
    if (fd->name == "fillAmount") f = fd;
  ASSERT_NE(f, nullptr);
  *static_cast<float*>(f->access(c)) = 3.0f;
  h.setActive(true);
  EXPECT_EQ(static_cast<eng::Image*>(c)->fillAmount(), 1.0f);

  img.setAlpha(1.0000001f);
  EXPECT_EQ(img.color.a, 1.0000001f);  // what single precision makes of it (that is, 1)
  EXPECT_TRUE(img.color.a >= 1.0f);
}

TEST(UiRegistry, EveryWidgetTypeIsLoadableByNameWithItsFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"Canvas", {"drawOrder"}},
      {"CanvasFit", {"mode", "designSize", "match"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksPointers"}},
      {"UiRect", {"anchorMin", "anchorMax", "pivot", "size"}},
      {"Image", {"color", "takesPointers", "sprite", "fillMode", "fillAmount", "preserveAspect"}},
      {"Text", {"color", "text", "fontSize", "bold", "alignment"}},
      {"Button", {"interactable", "clickCalls"}},
      {"Slider", {"minimum", "maximum", "value", "integersOnly"}},
      {"ScrollView", {"content", "horizontal", "vertical"}},
      {"Joystick", {"kind", "axes", "reach", "deadBand", "handle"}},
      {"PointerEvents", {"dragStartDistance"}},
  };
  eng::World world;
  auto& g = world.createObject("Host");
  for (const Case& c : cases) {
    const eng::TypeInfo* ti = eng::TypeRegistry::instance().find(c.type);
    // A missing type ends the test, because the pointer is used just below.
    ASSERT_NE(ti, nullptr) << c.type;
    EXPECT_NE(g.addComponent(*ti), nullptr) << c.type;
    std::vector<std::string> have;
    for (auto* f : ti->allFields()) have.push_back(f->name);
    // Looks for the listed names among the type's fields, so a type may have more fields than the
    // table without failing.
    for (const char* f : c.fields) EXPECT_NE(std::find(have.begin(), have.end(), f), have.end()) << c.type << "." << f;
  }
}

}  // namespace
