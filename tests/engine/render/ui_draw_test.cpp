// The canvases' widgets in the frame's draw list: pixel rectangles from the top-left, sprites from
// atlases, fills, canvas-group alpha and text alignment.
#include <gtest/gtest.h>

#if GLOOM_RENDER_HAVE_UI

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

TEST(UiDraw, WidgetsBecomeScreenItemsInDrawOrder) {
  eng::LogCapture log;
  eng::World world;
  eng::RenderSystem& rs = eng::RenderSystem::of(world);
  rs.setScreenSize(960, 540);
  eng::uiOf(world).setScreenSize(960, 540);
  eng::SpriteLibrary::instance().add("hud/energy", "hud_atlas", {64, 0, 64, 32}, 256, 128);

  auto& canvasObj = world.createObject("HUD");
  canvasObj.addComponent<eng::Canvas>();
  canvasObj.addComponent<eng::CanvasFit>().designSize = {1920, 1080};  // half size on this screen
  auto& group = canvasObj.addComponent<eng::CanvasGroup>();
  group.alpha = 0.5f;

  // An energy bar at the top-left corner: 400 x 100 canvas units, 40 from the left and the top.
  auto& bar = world.createObject("Energy", &canvasObj.transform());
  auto& rect = bar.addComponent<eng::UiRect>();
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.size = {400, 100};
  bar.transform().setLocalPosition({40, -40, 0});
  auto& img = bar.addComponent<eng::Image>();
  img.sprite = "hud/energy";
  img.fillMode = eng::FillMode::Horizontal;
  img.setFillAmount(0.25f);
  img.color = {0, 1, 0, 1};

  auto& label = world.createObject("Label", &canvasObj.transform());
  auto& txt = label.addComponent<eng::Text>();
  txt.text = "Level 3";
  txt.alignment = eng::TextAlign::BottomRight;
  txt.bold = true;

  auto& empty = world.createObject("Timer", &canvasObj.transform());
  auto& timer = empty.addComponent<eng::Image>();
  timer.fillMode = eng::FillMode::Radial;
  timer.setFillAmount(0);  // an exactly empty fill draws nothing

  world.step();
  const auto& ui = rs.drawList().ui;
  ASSERT_EQ(ui.size(), 2u);
  const eng::UiItem& a = ui[0];
  EXPECT_EQ(a.kind, eng::UiItemKind::Quad);
  EXPECT_EQ(a.rect, (eng::Rect{20, 20, 200, 50}));
  EXPECT_EQ(a.texture, "hud_atlas");
  EXPECT_EQ(a.uv, (eng::Rect{0.25f, 0, 0.25f, 0.25f}));
  EXPECT_EQ(a.fill, eng::UiFill::Horizontal);
  EXPECT_FLOAT_EQ(a.fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(a.color.a, 0.5f);
  const eng::UiItem& t = ui[1];
  EXPECT_EQ(t.kind, eng::UiItemKind::Text);
  EXPECT_EQ(t.text, "Level 3");
  EXPECT_EQ(t.align, eng::UiTextAlign::Right);
  EXPECT_EQ(t.valign, eng::UiTextVAlign::Bottom);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.rect, (eng::Rect{0, 0, 960, 540}));  // no rectangle of its own: it fills the canvas

  group.alpha = 0;
  world.step();
  EXPECT_TRUE(rs.drawList().ui.empty()) << "a fully transparent group draws nothing";
  eng::SpriteLibrary::instance().clear();
}

}  // namespace

#endif

