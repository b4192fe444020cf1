// The shipped splash and menu scenes, driven through their buttons: level buttons and episode panels
// by progress, damaged progress, the back key, the settings switches, the pages and the start of a
// level.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level_spawner.h"
#include "game/preference_manager.h"
#include "game/sound_manager.h"
#include "game/splash.h"
#include "game_fixture.h"

namespace {

// Drives the real menu scene by pressing its buttons and reading back object state, stored
// preferences and the log. The loader is also the world's scene source, so scene changes started
// by game code load from the same content. Since `loader` is declared before `world`, it is
// destroyed after it.
class Menu : public gt::GameTest {
 protected:
  eng::SceneLoader loader{GLOOM_SOURCE_DIR "/content"};
  eng::World world;

  void SetUp() override {
    gt::GameTest::SetUp();
    loader.installAsSceneSource(world);
  }
  // Tests store their preferences before calling this, so the menu starts up with them. A second
  // call loads the scene again, after which its objects have to be looked up anew. The two frames
  // let the scene's components run before a button is pressed.
  void open() {
    ASSERT_TRUE(world.loadSceneNow("Menu")) << ::testing::PrintToString(log_.texts());
    world.runFrames(2);
  }
  // Finds inactive objects too, which the tests rely on to read hidden popups and to switch panels
  // back on. For an object that should be gone, use world.find instead, since a miss here is
  // recorded as a failure.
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
  // Calls press() on the component directly, with no pointer position involved. The path must name
  // an object that carries a Button.
  bool tap(const std::string& path) { return at(path).getComponent<eng::Button>()->press(); }
  // Tells whether the object and all its parents are active, so a button inside a closed panel
  // counts as not shown.
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // Five levels to a panel: level 5 gives (5 - 1) / 5 = 0, Easy, and level 6 gives 1, Medium. The
  // level must lie between 1 and 15, as 16 would index past the array.
  static std::string panelOf(int level) {
    const char* names[] = {"Easy", "Medium", "Hard"};
    return std::string("LevelScreen/") + names[(level - 1) / 5];
  }
  // Level 4 gives "LevelScreen/Easy/Level04" and level 11 gives "LevelScreen/Hard/Level11".
  static std::string buttonOf(int level) {
    return panelOf(level) + "/Level" + (level < 10 ? "0" : "") + std::to_string(level);
  }
  // Opens the level screen on the panel that holds `level`, as a player would.
  void showPanelOf(int level) {
    // Expects the menu with the level screen closed and the episode menu ready inside it. The
    // panel's episode must be unlocked, or its button leaves the panel shut.
    ASSERT_TRUE(tap("MenuCanvas/PlayBtn"));
    const char* buttons[] = {"EasyBtn", "MediumBtn", "HardBtn"};
    ASSERT_TRUE(tap(std::string("LevelScreen/EpisodeMenu/") + buttons[(level - 1) / 5]));
  }
};

// Which levels show as finished, current and locked, for a store that unlocked up to L.
class LevelButtons : public Menu, public ::testing::WithParamInterface<int> {};

TEST_P(LevelButtons, ShowFinishedCurrentAndLocked) {
  const int L = GetParam();
  PreferenceManager::setLevelLockingIndex(L);
  open();
  // Visits only the panels whose first level is unlocked, as the others cannot be opened. With L =
  // 6 it opens Easy (1 <= 6) and Medium (6 <= 6) and stops before Hard (11 > 6), so levels 1 to 5
  // show as done, 6 as current and 7 to 10 as locked.
  for (int panel = 0; panel * 5 + 1 <= L && panel < 3; ++panel) {
    showPanelOf(panel * 5 + 1);
    for (int i = panel * 5 + 1; i <= panel * 5 + 5; ++i) {
      const std::string b = buttonOf(i);
      const auto* label = at(b + "/Label").getComponent<eng::Text>();
      SCOPED_TRACE(b);
      EXPECT_EQ(shown(b + "/Locked"), i > L);
      EXPECT_EQ(shown(b + "/Current"), i == L);
      EXPECT_EQ(shown(b + "/Done"), i < L);
      if (i <= L) {
        // Open levels get an opaque black label, and bold is kept for the current one.
        EXPECT_EQ(label->color, (eng::Color{0, 0, 0, 1}));
        EXPECT_EQ(label->bold, i == L);
      } else {
        EXPECT_NE(label->color, (eng::Color{0, 0, 0, 1})) << "a locked button keeps the scene's look";
      }
    }
    // Puts the level screen back by hand to closed, with the episode menu in front, so that the
    // next showPanelOf starts from the same state as the first.
    at(panelOf(panel * 5 + 1)).setActive(false);
    at("LevelScreen").setActive(false);
    at("LevelScreen/EpisodeMenu").setActive(true);
  }
}

// Each value is the first level of a panel, so the current button falls in Easy, Medium and Hard
// in turn.
INSTANTIATE_TEST_SUITE_P(Unlocked, LevelButtons, ::testing::Values(1, 6, 11));

// `medium` and `hard` say whether those panels should open when levels up to `unlocked` are open.
struct Episodes {
  int unlocked;
  bool medium, hard;
};
class EpisodePanels : public Menu, public ::testing::WithParamInterface<Episodes> {};

TEST_P(EpisodePanels, OpenWithProgress) {
  const Episodes c = GetParam();
  PreferenceManager::setLevelLockingIndex(c.unlocked);
  open();
  ASSERT_TRUE(tap("MenuCanvas/PlayBtn"));
  // The press itself must succeed even when the episode is locked. What differs is the result: the
  // panel stays hidden and the episode menu remains.
  ASSERT_TRUE(tap("LevelScreen/EpisodeMenu/MediumBtn"));
  EXPECT_EQ(shown("LevelScreen/Medium"), c.medium);
  EXPECT_EQ(shown("LevelScreen/EpisodeMenu"), !c.medium);
  if (c.medium) {
    ASSERT_TRUE(tap("LevelScreen/Medium/BackBtn"));
  }
  // Holds on both paths: either the menu was never left, or the panel's back button returned to
  // it.
  EXPECT_TRUE(shown("LevelScreen/EpisodeMenu"));
  ASSERT_TRUE(tap("LevelScreen/EpisodeMenu/HardBtn"));
  EXPECT_EQ(shown("LevelScreen/Hard"), c.hard);
  if (c.hard) {
    ASSERT_TRUE(tap("LevelScreen/Hard/BackBtn"));
  }
  ASSERT_TRUE(tap("LevelScreen/EpisodeMenu/EasyBtn"));
  EXPECT_TRUE(shown("LevelScreen/Easy"));
  EXPECT_FALSE(shown("LevelScreen/Medium"));
}

// The values sit on both sides of each limit: Medium is shut at 5 and opens at 6, Hard is shut at
// 10 and opens at 11.
INSTANTIATE_TEST_SUITE_P(Progress, EpisodePanels,
                         ::testing::Values(Episodes{1, false, false}, Episodes{5, false, false},
                                           Episodes{6, true, false}, Episodes{10, true, false},
                                           Episodes{11, true, true}));

TEST_F(Menu, ALockedLevelSendsNothingAndAnOpenOneStartsWithItsStory) {
  // With 3 unlocked, level 4 is the first locked one and level 2 is already finished but can still
  // be played.
  PreferenceManager::setLevelLockingIndex(3);
  open();
  showPanelOf(1);
  // Drops the events logged while getting here, so the check below sees only what the locked
  // button sends.
  log_.clear();
  ASSERT_TRUE(tap(buttonOf(4)));
  EXPECT_FALSE(log_.containsSubstring("event Is::"));
  EXPECT_FALSE(shown("WaitingBG"));
  EXPECT_EQ(Constant::CurrLevel, 0);
  EXPECT_FALSE(eng::prefs().hasKey("Level1"));

  ASSERT_TRUE(tap(buttonOf(2)));
  EXPECT_TRUE(log_.contains("event Is:: MainMenu:LevelScreen:Level2"));
  EXPECT_EQ(Constant::CurrEP, 1);
  EXPECT_EQ(Constant::CurrLevel, 2);
  // The key "Level1" holds the number of the chosen level, here 2, not something about level 1.
  EXPECT_EQ(eng::prefs().getInt("Level1", 0), 2);
  EXPECT_TRUE(shown("WaitingBG"));
  EXPECT_EQ(at("WaitingBG/Description").getComponent<eng::Text>()->text.substr(0, 24), "There is a Master Key in");
  // The scene change must fall between 2.4 and 2.6 seconds after the press: the load count is
  // unchanged at the first point and GamePlay is loaded at the second.
  const uint64_t loads = world.sceneLoadCount();
  world.runFor(2.4);
  EXPECT_EQ(world.sceneLoadCount(), loads) << "the story stays up a moment";
  world.runFor(0.2);
  EXPECT_EQ(world.sceneName(), "GamePlay");
  world.runFrames(2);
  EXPECT_EQ(LevelSpawner::currentLevel, 2);
}

// A damaged store shows a sound menu and says so; nothing is written back.
struct Damaged {
  // `store` is a plain function pointer, filled by lambdas without captures. It runs inside the
  // test, after the fixture's SetUp, and not when the parameter list is built.
  const char* what;
  void (*store)();
  int current;  // the button shown as current
};
class DamagedProgress : public Menu, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedProgress, ShowsASoundStateAndKeepsTheStore) {
  const Damaged c = GetParam();
  c.store();
  // Saving first clears the unsaved mark left by the damaged value, so hasUnsavedChanges at the
  // end can only report a write made by the menu.
  eng::prefs().save();
  open();
  EXPECT_TRUE(log_.containsSubstring("MainMenu: the stored preference \"LevelLocked\"")) << c.what;
  showPanelOf(c.current);
  EXPECT_TRUE(shown(buttonOf(c.current) + "/Current")) << c.what;
  // For a value above the range, the earlier levels must be open as well, not just the current
  // button.
  if (c.current > 1) {
    EXPECT_FALSE(shown(buttonOf(1) + "/Locked"));
  }
  EXPECT_FALSE(eng::prefs().hasUnsavedChanges()) << "nothing is written back";
}

// Values too low or of the wrong type fall back to level 1, so the text "7" and the float 6.0 are
// not converted. A value that is too high, 40, shows the last button, 15, as current.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedProgress,
    ::testing::Values(Damaged{"negative", [] { eng::prefs().setInt("LevelLocked", -4); }, 1},
                      Damaged{"zero", [] { eng::prefs().setInt("LevelLocked", 0); }, 1},
                      Damaged{"above 16", [] { eng::prefs().setInt("LevelLocked", 40); }, 15},
                      Damaged{"text", [] { eng::prefs().setString("LevelLocked", "7"); }, 1},
                      Damaged{"float", [] { eng::prefs().setFloat("LevelLocked", 6.0f); }, 1}));

// The menu reports the out-of-range value in the log but leaves 99 in the store.
TEST_F(Menu, DamagedCurrentLevelIsSaidToo) {
  eng::prefs().setInt("Level1", 99);
  open();
  EXPECT_TRUE(log_.containsSubstring("MainMenu: the stored preference \"Level1\" holds 99"));
  EXPECT_EQ(eng::prefs().getInt("Level1", 0), 99);
}

TEST_F(Menu, BackKeyClosesTheLevelScreenThenQuits) {
  open();
  ASSERT_TRUE(tap("MenuCanvas/PlayBtn"));
  // The press only sets input state. The step after it runs the frame in which the menu reacts, so
  // each press needs its own step.
  eng::inputOf(world).state().pressBack();
  world.step();
  EXPECT_FALSE(shown("LevelScreen"));
  EXPECT_FALSE(world.quitRequested());
  eng::inputOf(world).state().pressBack();
  world.step();
  EXPECT_TRUE(world.quitRequested());
}

// Once a level is chosen, the back key neither closes the level screen nor quits while the story
// is up.
TEST_F(Menu, BackKeyWaitsWhileTheLevelLoads) {
  open();
  showPanelOf(1);
  ASSERT_TRUE(tap(buttonOf(1)));
  eng::inputOf(world).state().pressBack();
  world.step();
  EXPECT_TRUE(shown("LevelScreen"));
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(Menu, ExitPanelHidesTheMenuAndQuits) {
  open();
  ASSERT_TRUE(tap("MenuCanvas/ExitBtn"));
  EXPECT_TRUE(shown("ExitPanel"));
  // ExitPanel is a root object of its own, so it stays visible while the menu canvas is hidden.
  // The No button brings the canvas back, which lets Exit be pressed a second time.
  EXPECT_FALSE(shown("MenuCanvas"));
  EXPECT_TRUE(shown("ExitPanel/Panel/Title"));
  ASSERT_TRUE(tap("ExitPanel/Panel/NoBtn"));
  EXPECT_TRUE(shown("MenuCanvas"));
  ASSERT_TRUE(tap("MenuCanvas/ExitBtn"));
  ASSERT_TRUE(tap("ExitPanel/Panel/YesBtn"));
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(Menu, SwitchesAreStoredAndAppliedAtTheNextStart) {
  open();
  // This reference belongs to the first load of the scene. After the second open() the music
  // source is fetched again.
  eng::SoundSource& music = *at("MenuMusic").getComponent<eng::SoundSource>();
  EXPECT_TRUE(music.isPlaying());
  ASSERT_TRUE(tap("MenuCanvas/SettingsBtn"));
  EXPECT_EQ(at("SettingPopup/Panel/MusicBtn/State").getComponent<eng::Text>()->text, "ON");
  ASSERT_TRUE(tap("SettingPopup/Panel/MusicBtn"));
  ASSERT_TRUE(tap("SettingPopup/Panel/SoundBtn"));
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(eng::prefs().getInt("MusicStatus", -1), 0);
  EXPECT_EQ(eng::prefs().getInt("SoundStatus", -1), 0);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(at("SettingPopup/Panel/MusicBtn/State").getComponent<eng::Text>()->text, "OFF");
  EXPECT_EQ(at("SettingPopup/Panel/SoundBtn/State").getComponent<eng::Text>()->text, "OFF");
  ASSERT_TRUE(tap("SettingPopup/Panel/CloseBtn"));
  EXPECT_FALSE(shown("SettingPopup"));

  open();  // the next start
  EXPECT_FALSE(at("MenuMusic").getComponent<eng::SoundSource>()->isPlaying());
  EXPECT_EQ(at("SettingPopup/Panel/MusicBtn/State").getComponent<eng::Text>()->text, "OFF");
  EXPECT_EQ(at("SettingPopup/Panel/SoundBtn/State").getComponent<eng::Text>()->text, "OFF");
  // Effects stay silent while the sound switch is off.
  auto* sounds = world.findObjectOfType<SoundManager>();
  ASSERT_NE(sounds, nullptr);
  // Played through the manager directly, so the result depends on the stored switch and not on a
  // button's own click sound.
  sounds->PlaySound(SoundManager::SoundEfect::CLICK);
  EXPECT_FALSE(sounds->efxSource->isPlaying());

  ASSERT_TRUE(tap("MenuCanvas/SettingsBtn"));
  // The same buttons toggle back: the store goes from 0 to 1, and both music and effects can be
  // heard again without reloading the scene.
  ASSERT_TRUE(tap("SettingPopup/Panel/MusicBtn"));
  ASSERT_TRUE(tap("SettingPopup/Panel/SoundBtn"));
  EXPECT_EQ(eng::prefs().getInt("MusicStatus", -1), 1);
  EXPECT_EQ(eng::prefs().getInt("SoundStatus", -1), 1);
  EXPECT_TRUE(at("MenuMusic").getComponent<eng::SoundSource>()->isPlaying());
  sounds->PlaySound(SoundManager::SoundEfect::CLICK);
  EXPECT_TRUE(sounds->efxSource->isPlaying());
}

TEST_F(Menu, PagesOpenFromTheirSettings) {
  open();
  log_.clear();
  ASSERT_TRUE(tap("MenuCanvas/RateBtn"));
  ASSERT_TRUE(tap("RateUsPopup/Panel/RateBtn"));
  EXPECT_FALSE(shown("RateUsPopup"));
  ASSERT_TRUE(tap("MenuCanvas/PrivacyBtn"));
  ASSERT_TRUE(tap("PrivacyPolicyPopup/Panel/ReadBtn"));
  ASSERT_TRUE(tap("MenuCanvas/FacebookBtn"));
  ASSERT_TRUE(tap("MenuCanvas/TwitterBtn"));
  // Exit comes last because it hides the menu canvas that holds the other buttons.
  ASSERT_TRUE(tap("MenuCanvas/ExitBtn"));
  ASSERT_TRUE(tap("ExitPanel/Panel/RateBtn"));
  for (const char* line :
       {"event Is:: MainMenu:RateUsPressed", "event Is:: MainMenu:PrivacyPolicyPressed",
        "event Is:: MainMenu:FacebookPressed", "event Is:: MainMenu:TwitterPressed",
        "Open URL: https://www.example.org/gloomling/store/com.gloomling.game",
        "Open URL: https://www.example.org/gloomling/privacy-policy",
        "Open URL: https://www.example.org/gloomling/social/facebook",
        "Open URL: https://www.example.org/gloomling/social/twitter"})
    EXPECT_TRUE(log_.contains(line)) << line;
  // The store page opens twice, once from the rate popup and once from the exit panel.
  EXPECT_EQ(log_.count("Open URL: https://www.example.org/gloomling/store/com.gloomling.game"), 2u);
}

// The first press runs with no sound switch stored and logs one event. After SetSoundStatus(1) the
// same button logs a different one.
TEST_F(Menu, PlayButtonEventOnlyWithoutAStoredSoundSwitch) {
  open();
  ASSERT_TRUE(tap("MenuCanvas/PlayBtn"));
  EXPECT_TRUE(log_.contains("event Is:: MainMenu:PLayButton"));
  // Closes the level screen and empties the log before the second press, since the first event
  // would otherwise still be found.
  at("LevelScreen").setActive(false);
  log_.clear();
  PreferenceManager::SetSoundStatus(1);
  ASSERT_TRUE(tap("MenuCanvas/PlayBtn"));
  EXPECT_FALSE(log_.contains("event Is:: MainMenu:PLayButton"));
  EXPECT_TRUE(log_.contains("event Is:: Play_Button"));
}

TEST_F(Menu, StoryBoardTurnsItsPagesAndSkips) {
  open();
  ASSERT_TRUE(tap("MenuCanvas/StoryBtn"));
  world.step();
  ASSERT_TRUE(shown("StoryBoard/View/Content/1"));
  EXPECT_FALSE(shown("StoryBoard/View/Content/2")) << "pages off view are hidden";
  // The caption can be read although its page is hidden, as at() also finds inactive objects.
  EXPECT_EQ(at("StoryBoard/View/Content/2/Caption").getComponent<eng::Text>()->text,
            "Then the child came back. They call him Gloomling now.");
  ASSERT_TRUE(tap("StoryBoard/NextBtn"));
  EXPECT_TRUE(shown("StoryBoard/View/Content/2"));
  // The dots jump straight to a page, here from the second back to the first.
  ASSERT_TRUE(tap("StoryBoard/Dots/1"));
  EXPECT_TRUE(shown("StoryBoard/View/Content/1"));
  ASSERT_TRUE(tap("StoryBoard/SkipBtn"));
  // Skip removes the whole StoryBoard object, and the step gives the removal a frame to take
  // effect. world.find returns null for it, where at() would record a failure.
  world.step();
  EXPECT_EQ(world.find("StoryBoard"), nullptr);
  EXPECT_TRUE(shown("MenuCanvas"));
}

TEST_F(Menu, SplashLoadsTheMenuAndCanStartFresh) {
  PreferenceManager::setLevelLockingIndex(9);
  ASSERT_TRUE(world.loadSceneNow("Splash"));
  // Three frames are enough for the splash to start and hand over to the menu. Without deletePref
  // the stored progress of 9 survives.
  world.runFrames(3);
  EXPECT_EQ(world.sceneName(), "Menu");
  EXPECT_EQ(PreferenceManager::getLevelLockingIndex(), 9);
  EXPECT_NE(world.findObjectOfType<SoundManager>(), nullptr) << "the splash's sound manager stays";

  ASSERT_TRUE(world.loadSceneNow("Splash"));
  // Set before the first frame runs, so the splash sees it when it starts and clears the store on
  // its way to the menu.
  world.findObjectOfType<Splash>()->deletePref = true;
  world.runFrames(3);
  EXPECT_FALSE(eng::prefs().hasKey("LevelLocked"));
  // The manager kept from the first splash meets the second load of the same scene, and just one
  // may remain.
  EXPECT_EQ(world.findObjectsOfType<SoundManager>().size(), 1u) << "one manager across loads";
}

}  // namespace
