// The HUD of the shipped gameplay scene: every reference of the HUD wired, the buttons bound to
// operations that exist, and the layout holding on a 16:9 and a 19.5:9 phone and a 4:3 tablet or
// window: stick lower left, look pad over the right half, action buttons at the right, the pause and
// objective buttons and the hint module at the top, nothing that can show at once overlapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_system.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "test_store.h"

namespace {

class HudScene : public ::testing::Test {
 protected:
  eng::LogCapture log;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  HUD* hud = nullptr;

  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("hud-scene-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    eng::SceneLoader loader;
    auto report = loader.loadScene(*world, "GamePlay");
    ASSERT_TRUE(report.ok()) << report.text();
    eng::GameObject* h = world->findWithTag("HUD");
    ASSERT_NE(h, nullptr);
    hud = h->getComponent<HUD>();
    ASSERT_NE(hud, nullptr);
  }

  // An object by path from a root, active or not.
  eng::GameObject& at(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (eng::GameObject* r : world->rootObjects())
      if (r->name() == root) {
        if (slash == std::string::npos) return *r;
        if (eng::Transform* t = r->transform().find(path.substr(slash + 1))) return t->gameObject();
      }
    ADD_FAILURE() << "no object " << path;
    return *world->rootObjects().front();
  }
  eng::Rect rectOf(const std::string& path) {
    auto r = eng::uiOf(*world).screenRectOf(at(path));
    EXPECT_TRUE(r) << path << " is not under a canvas";
    return r.value_or(eng::Rect{});
  }
};

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudScene, EveryReferenceOfTheHudIsWired) {
  const eng::TypeInfo* type = eng::TypeRegistry::instance().find("HUD");
  ASSERT_NE(type, nullptr);
  int refs = 0;
  for (const eng::FieldDesc* f : type->allFields()) {
    const auto kind = f->type->kind;
    if (kind != eng::FieldKind::ObjectRef && kind != eng::FieldKind::ComponentRef) continue;
    if (f->name == "currentDoor" || f->name == "currDoorLock") continue;  // set while a door is on offer
    ++refs;
    EXPECT_NE(f->type->getRef(f->access(hud)), nullptr) << "HUD." << f->name << " is not set in the scene";
  }
  EXPECT_GE(refs, 30);
  EXPECT_EQ(at("HUD/Controls/JoyStickControl").getComponent<eng::Joystick>()->kind, eng::JoystickKind::Stick);
  EXPECT_EQ(at("HUD/Controls/LookPad").getComponent<eng::Joystick>()->kind, eng::JoystickKind::LookPad);
}

TEST_F(HudScene, SceneButtonsReachTheirOperations) {
  world->step();
  ASSERT_TRUE(at("HUD/TopBar/PauseBtn").getComponent<eng::Button>()->press());
  EXPECT_TRUE(at("HUD/PauseScreen").activeSelf());
  EXPECT_FALSE(at("HUD/HUDITems").activeSelf());
  at("HUD/PauseScreen").setActive(false);

  at("HUD/RateUsPanel").setActive(true);
  ASSERT_TRUE(at("HUD/RateUsPanel/LaterBtn").getComponent<eng::Button>()->press());
  EXPECT_FALSE(at("HUD/RateUsPanel").activeSelf());
  for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

struct Shape {
  const char* name;
  float width, height;
};

class HudLayout : public HudScene, public ::testing::WithParamInterface<Shape> {};

TEST_P(HudLayout, ControlsSitInTheirPlacesWithoutOverlapping) {
  const float W = GetParam().width, H = GetParam().height;
  eng::uiOf(*world).setScreenSize(W, H);

  const eng::Rect stick = rectOf("HUD/Controls/JoyStickControl");
  EXPECT_LE(stick.x + stick.width, W * 0.35f) << "the stick keeps to the left";
  EXPECT_LE(stick.y + stick.height, H * 0.5f) << "and to the lower half";
  const eng::Rect pad = rectOf("HUD/Controls/LookPad");
  EXPECT_FLOAT_EQ(pad.x, W / 2);
  EXPECT_FLOAT_EQ(pad.width, W / 2);
  EXPECT_FLOAT_EQ(pad.height, H);

  // Controls that may be on screen together; the door-close button shares the open button's place.
  std::vector<std::string> right = {"HUD/HUDITems/InterectiveBtn", "HUD/HUDITems/SprintBtn",
                                    "HUD/HUDITems/DoorOpenBtn", "HUD/HUDITems/KeyUnlockBtn"};
  // The hide button's canvas does not follow the screen (it is drawn in pixels), so it is checked
  // against the HUD only at the height the HUD is designed for.
  if (H == 1080) right.push_back("HideModule/HideControl/HideBtn");
  const std::vector<std::string> top = {"HUD/TopBar/PauseBtn", "HUD/TopBar/ShowObjectivebtn", "HUD/HintMod/Hintbar",
                                        "HUD/HintMod/HintBtn"};
  std::vector<std::string> all = right;
  all.insert(all.end(), top.begin(), top.end());
  all.push_back("HUD/Controls/JoyStickControl");
  all.push_back("HUD/WitchIndicator/Dial");
  for (int i = 0; i < 8; ++i) all.push_back("HUD/Tray/Slot" + std::to_string(i));

  for (const auto& p : right) EXPECT_GE(rectOf(p).x, W * 0.6f) << p << " keeps to the right";
  for (const auto& p : top) EXPECT_GE(rectOf(p).y, H * 0.85f) << p << " sits in the top bar";
  EXPECT_EQ(rectOf("HUD/HUDITems/DoorCloseBtn").x, rectOf("HUD/HUDITems/DoorOpenBtn").x);

  for (size_t i = 0; i < all.size(); ++i) {
    const eng::Rect a = rectOf(all[i]);
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= W && a.y + a.height <= H) << all[i] << " is off screen";
    EXPECT_GE(std::min(a.width, a.height), H * 0.08f) << all[i] << " is too small to tap";
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(overlaps(a, rectOf(all[j]))) << all[i] << " overlaps " << all[j];
  }

  // The pause screen's buttons, and the settings popup it opens: every control on screen, inside its
  // panel, tappable and apart from the others.
  auto apart = [&](const std::vector<std::string>& controls, const eng::Rect& within) {
    for (size_t i = 0; i < controls.size(); ++i) {
      const eng::Rect a = rectOf(controls[i]);
      EXPECT_TRUE(a.x >= within.x && a.y >= within.y && a.x + a.width <= within.x + within.width &&
                  a.y + a.height <= within.y + within.height)
          << controls[i] << " leaves its panel";
      EXPECT_GE(std::min(a.width, a.height), H * 0.08f) << controls[i] << " is too small to tap";
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlaps(a, rectOf(controls[j]))) << controls[i] << " overlaps " << controls[j];
    }
  };
  apart({"HUD/PauseScreen/Btns/ResumeBtn", "HUD/PauseScreen/Btns/RetryBtn", "HUD/PauseScreen/Btns/HomeBtn",
         "HUD/PauseScreen/SettingsBtn"},
        {0, 0, W, H});
  std::vector<std::string> settings;
  for (const char* c : {"LookSlider", "KeyDeviceBtn", "KeyActionBtn", "KeyChangeBtn", "KeyResetBtn", "InvertLookBtn",
                        "FieldOfViewBtn", "BrightnessBtn", "MusicVolumeBtn", "EffectsVolumeBtn", "SubtitlesBtn",
                        "CloseBtn", "LookLabel", "InvertLookLabel", "FieldOfViewLabel", "BrightnessLabel",
                        "MusicVolumeLabel", "EffectsVolumeLabel", "SubtitlesLabel"})
    settings.push_back(std::string("HUD/PauseSettingPopup/Panel/") + c);
  apart(settings, rectOf("HUD/PauseSettingPopup/Panel"));

  // The full-screen panels cover the screen.
  for (const char* p : {"HUD/PauseScreen", "HUD/PauseSettingPopup", "HUD/LevelWinScreen", "HUD/LevelFailScreen", "HUD/NeedChanceScreen",
                        "HUD/RateUsPanel", "HUD/WaitingBg", "HUD/HitOverlay", "HUD/LevelObjectiveScreen"}) {
    const eng::Rect r = rectOf(p);
    EXPECT_FLOAT_EQ(r.width, W) << p;
    EXPECT_FLOAT_EQ(r.height, H) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayout,
                         ::testing::Values(Shape{"Phone16x9", 1920, 1080}, Shape{"Phone19x9", 2340, 1080},
                                           Shape{"Tablet4x3", 1440, 1080}, Shape{"SmallPhone16x9", 1280, 720},
                                           Shape{"Window4x3", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
