// The splash and menu scenes laid out for a phone held sideways, a taller phone and a 4:3 tablet or
// window: every screen's controls on screen, large enough to tap, and none of those that show
// together overlapping; the popups' controls inside their panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/ui_system.h"
#include "game_fixture.h"

namespace {

// One screen size to lay the scenes out for. `name` becomes the suffix of the generated test
// names, so it must be unique in the list and hold only letters, digits and underscores.
struct Shape {
  const char* name;
  float width, height;
};

class MenuLayout : public gt::GameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  eng::SceneLoader loader{GLOOM_SOURCE_DIR "/content"};
  eng::World world;

  // Splits the path at the first slash: the front part is matched against the root objects and the
  // rest goes to Transform::find, so "MenuCanvas/PlayBtn" looks for "PlayBtn" under the root
  // "MenuCanvas". A miss records a failure without stopping the test and returns the first root to
  // keep the reference valid, so the world must hold at least one root.
  eng::GameObject& at(const std::string& path) {
    const size_t slash = path.find('/');
    for (eng::GameObject* r : world.rootObjects())
      if (r->name() == path.substr(0, slash)) {
        if (slash == std::string::npos) return *r;
        if (eng::Transform* t = r->transform().find(path.substr(slash + 1))) return t->gameObject();
      }
    ADD_FAILURE() << "no object " << path;
    return *world.rootObjects().front();
  }
  // An object without a canvas records a failure and yields a default rect, so the remaining
  // checks still run.
  eng::Rect rectOf(const std::string& path) {
    auto r = eng::uiOf(world).screenRectOf(at(path));
    EXPECT_TRUE(r) << path << " is not under a canvas";
    return r.value_or(eng::Rect{});
  }
  // The comparisons are strict, so controls that merely touch count as apart: with a at x 0, 100
  // wide, and b at x 100, the test 100 < 0 + 100 fails.
  static bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // Shared edges count as inside, so a control may sit flush with the screen or panel border.
  // There is no rounding tolerance.
  static bool inside(const eng::Rect& a, const eng::Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
  }

  // One screen's controls: on screen, tappable, apart; `texts` only need to fit and stay apart.
  void checkScreen(const std::string& screen, const std::vector<std::string>& controls,
                   const std::vector<std::string>& texts = {}) {
    const float W = GetParam().width, H = GetParam().height;
    const eng::Rect full = rectOf(screen);
    EXPECT_FLOAT_EQ(full.width, W) << screen << " covers the screen";
    EXPECT_FLOAT_EQ(full.height, H) << screen;
    // Controls come first and texts after them, so an index below controls.size() marks a control
    // further down.
    std::vector<std::string> all = controls;
    all.insert(all.end(), texts.begin(), texts.end());
    for (size_t i = 0; i < all.size(); ++i) {
      const eng::Rect a = rectOf(all[i]);
      EXPECT_TRUE(inside(a, full)) << all[i] << " is off screen";
      if (i < controls.size()) {
        // The shorter side must reach 8% of the screen height: 86.4 at a height of 1080, 57.6 at
        // 720.
        EXPECT_GE(std::min(a.width, a.height), H * 0.08f) << all[i] << " is too small to tap";
      }
      // Starting at i + 1 tests each pair once, texts against controls included. Listing a parent
      // together with a child inside it would therefore be reported as an overlap.
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(overlaps(a, rectOf(all[j]))) << all[i] << " overlaps " << all[j];
    }
  }
  // Control names are relative to the popup's Panel. The popup object itself must cover the whole
  // screen, because checkScreen measures it as the screen, and the Title is added here as a text
  // that the controls must not touch. Only the controls are held to the panel's bounds.
  void checkPopup(const std::string& popup, const std::vector<std::string>& controls) {
    const eng::Rect panel = rectOf(popup + "/Panel");
    std::vector<std::string> paths;
    for (const auto& c : controls) paths.push_back(popup + "/Panel/" + c);
    checkScreen(popup, paths, {popup + "/Panel/Title"});
    for (const auto& p : paths) EXPECT_TRUE(inside(rectOf(p), panel)) << p << " leaves its panel";
  }
};

TEST_P(MenuLayout, EveryScreenFitsWithoutOverlapping) {
  ASSERT_TRUE(loader.loadScene(world, "Menu").ok());
  eng::uiOf(world).setScreenSize(GetParam().width, GetParam().height);
  checkScreen("MenuCanvas",
              {"MenuCanvas/PlayBtn", "MenuCanvas/SettingsBtn", "MenuCanvas/RateBtn", "MenuCanvas/PrivacyBtn",
               "MenuCanvas/ExitBtn", "MenuCanvas/FacebookBtn", "MenuCanvas/TwitterBtn", "MenuCanvas/StoryBtn"},
              {"MenuCanvas/Title", "MenuCanvas/Tagline"});
  checkScreen("LevelScreen",
              {"LevelScreen/EpisodeMenu/LevelBackBtn", "LevelScreen/EpisodeMenu/EasyBtn",
               "LevelScreen/EpisodeMenu/MediumBtn", "LevelScreen/EpisodeMenu/HardBtn"},
              {"LevelScreen/EpisodeMenu/Header"});
  // Keeps counting across the three panels, so Easy gets levels 1 to 5, Medium 6 to 10 and Hard 11
  // to 15.
  int level = 1;
  for (const char* panel : {"Easy", "Medium", "Hard"}) {
    const std::string p = std::string("LevelScreen/") + panel;
    std::vector<std::string> controls = {p + "/BackBtn"};
    // Button names have two digits: 9 gives "Level09" and 10 gives "Level10".
    for (int i = 0; i < 5; ++i, ++level) controls.push_back(p + "/Level" + (level < 10 ? "0" : "") + std::to_string(level));
    // Each panel is checked in a call of its own, so buttons of different panels may share the
    // same place.
    checkScreen("LevelScreen", controls, {p + "/Header"});
  }
  checkPopup("SettingPopup", {"MusicBtn", "SoundBtn", "LookSlider", "CloseBtn", "MusicLabel", "SoundLabel", "LookLabel",
                              "InvertLookBtn", "FieldOfViewBtn", "BrightnessBtn", "MusicVolumeBtn", "EffectsVolumeBtn",
                              "SubtitlesBtn", "KeyActionBtn", "KeyChangeBtn", "KeyResetBtn", "InvertLookLabel",
                              "FieldOfViewLabel", "BrightnessLabel", "MusicVolumeLabel", "EffectsVolumeLabel",
                              "SubtitlesLabel", "KeyDeviceBtn"});
  checkPopup("RateUsPopup", {"RateBtn", "LaterBtn"});
  checkPopup("PrivacyPolicyPopup", {"ReadBtn", "CloseBtn"});
  checkPopup("ExitPanel", {"YesBtn", "RateBtn", "NoBtn"});
  // View is passed as a control, so it must also meet the tap size and stay clear of the three
  // buttons.
  checkScreen("StoryBoard", {"StoryBoard/PrevBtn", "StoryBoard/NextBtn", "StoryBoard/SkipBtn", "StoryBoard/View"});
  // With no controls listed, the size check is skipped and the texts only have to fit and stay
  // apart.
  checkScreen("WaitingBG", {}, {"WaitingBG/Header", "WaitingBG/Description", "WaitingBG/Caption"});
}

TEST_P(MenuLayout, SplashTitleFits) {
  ASSERT_TRUE(loader.loadScene(world, "Splash").ok());
  eng::uiOf(world).setScreenSize(GetParam().width, GetParam().height);
  checkScreen("SplashCanvas", {}, {"SplashCanvas/Title"});
}

// Both tests run once for each shape. The two 16x9 entries share proportions but differ in pixels,
// which catches sizes that do not scale with the screen.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::Values(Shape{"Phone16x9", 1920, 1080}, Shape{"Phone19x9", 2340, 1080},
                                           Shape{"Tablet4x3", 1440, 1080}, Shape{"SmallPhone16x9", 1280, 720},
                                           Shape{"Window4x3", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
