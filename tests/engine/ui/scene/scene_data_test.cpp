// The components of the ui, audio and animation modules, built from scene data with their fields.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

// Stands in for a game component that a button in the scene calls; the counter shows how many
// times the call got through.
class PauseMenu : public eng::Component {
 public:
  int opened = 0;
  void Open() { ++opened; }
  // The scene below names "Open" as text, and this registration is what ties that text to the
  // function.
  static void reflect(eng::TypeBuilder<PauseMenu>& t) { t.method("Open", &PauseMenu::Open); }
};
GLOOM_COMPONENT(PauseMenu, eng::Component);

// A small scene with references, enum values and nested children in text form. The joystick's
// handle is a path to a child written further down, so it can be resolved only once that child
// exists. The fill amount of 1.5 is out of range, to show that loading clamps it too. A
// rectangle's offset from its anchor comes from the object's transform position.
const char* kHud = R"({"objects": [
  {"name": "Menu", "components": [ {"type": "PauseMenu"} ]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "drawOrder": 2},
     {"type": "CanvasFit", "designSize": [1280, 720], "match": 1} ],
   "children": [
     {"name": "Pause", "transform": {"position": [-20, -20, 0]},
      "components": [
        {"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [64, 64]},
        {"type": "Image", "sprite": "pause", "color": [1, 1, 1, 0.5], "fillMode": "Radial", "fillAmount": 1.5},
        {"type": "Button", "clickCalls": [ {"target": "Menu", "method": "Open"} ]},
        {"type": "SoundSource", "clip": "click", "playOnAwake": false, "volume": 0.8} ]},
     {"name": "Stick", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [200, 200]},
        {"type": "Image"},
        {"type": "Joystick", "kind": "Stick", "deadBand": 0.2, "handle": "Canvas/Stick/Knob"} ],
      "children": [ {"name": "Knob", "components": [ {"type": "UiRect", "size": [60, 60]}, {"type": "Image"} ]} ]},
     {"name": "Title", "components": [
        {"type": "Text", "text": "Level 1", "bold": true, "alignment": "Top", "fontSize": 40},
        {"type": "Animator", "speed": 0.5, "rootMotion": true} ]} ]}
]})";

TEST(SceneData, WidgetsSoundsAndAnimatorsLoadWithTheirFields) {
  eng::LogCapture log;
  eng::World world;
  eng::SceneLoader loader;
  eng::LoadReport report = loader.loadText(world, kHud, "hud.json");
  // Stops here if the load failed, printing the loader's own report, since the rest relies on the
  // objects being there.
  ASSERT_TRUE(report.ok()) << report.text();

  eng::GameObject* pause = world.find("Canvas/Pause");
  ASSERT_NE(pause, nullptr);
  auto* img = pause->getComponent<eng::Image>();
  EXPECT_EQ(img->sprite, "pause");
  EXPECT_EQ(img->fillMode, eng::FillMode::Radial);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);
  EXPECT_FLOAT_EQ(pause->getComponent<eng::SoundSource>()->volume, 0.8f);

  // 1920 x 1080 against 1280 x 720 keeping the height: scale 1.5; the button sits 20 units in
  // from the top-right corner.
  auto& ui = eng::uiOf(world);
  // Offset and size add up to 20 + 64 = 84 units, or 126 px at scale 1.5, which puts the
  // lower-left corner at (1794, 954).
  auto r = ui.screenRectOf(*pause);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->x, 1920 - 84 * 1.5f, 1e-3);
  EXPECT_NEAR(r->y, 1080 - 84 * 1.5f, 1e-3);

  // A tap on it makes the scene-bound call.
  auto& menu = *world.find("Menu")->getComponent<PauseMenu>();
  // The point is 10 px inside the 96 px square. Press and release are both queued before one step,
  // which is enough for a click.
  eng::inputOf(world).state().pointerDown(0, {r->x + 10, r->y + 10});
  eng::inputOf(world).state().pointerUp(0, {r->x + 10, r->y + 10});
  world.step();
  EXPECT_EQ(menu.opened, 1);

  auto* stick = world.find("Canvas/Stick")->getComponent<eng::Joystick>();
  // Compares object identity, so the path must have led to this very Knob.
  EXPECT_EQ(stick->handle.get(), world.find("Canvas/Stick/Knob"));
  EXPECT_FLOAT_EQ(stick->deadBand, 0.2f);
  auto* title = world.find("Canvas/Title");
  EXPECT_EQ(title->getComponent<eng::Text>()->alignment, eng::TextAlign::Top);
  EXPECT_TRUE(title->getComponent<eng::Text>()->bold);
  EXPECT_FLOAT_EQ(title->getComponent<eng::Animator>()->speed, 0.5f);
  EXPECT_TRUE(title->getComponent<eng::Animator>()->rootMotion);
}

TEST(SceneData, AMisspeltFieldValueIsReportedWithItsPlace) {
  eng::LogCapture log;
  eng::World world;
  eng::SceneLoader loader;
  eng::LoadReport report = loader.loadText(
      world, R"({"objects": [{"name": "Pad", "components": [{"type": "Joystick", "kind": "Lookpad"}]}]})", "pad.json");
  ASSERT_FALSE(report.ok());
  // The value differs from a valid one just by the case of one letter, so names are matched
  // exactly. The report must quote the wrong spelling and also offer the right one.
  EXPECT_NE(report.text().find("Lookpad"), std::string::npos) << report.text();
  EXPECT_NE(report.text().find("LookPad"), std::string::npos) << report.text();
  // A component that fails to load keeps its object out of the world, so no half-built Pad is left
  // behind.
  EXPECT_EQ(world.find("Pad"), nullptr);
}

}  // namespace
