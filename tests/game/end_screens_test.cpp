// The level-complete, level-fail and pause screens of the shipped gameplay scene, driven through the
// HUD and their own buttons as a player reaches them.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level_complete.h"
#include "game/level_spawner.h"
#include "game/pause_screen.h"
#include "game/preference_manager.h"
#include "game_fixture.h"
#include "hud/hud.h"

namespace {

// Plays the shipped content in a world of its own. The base set-up runs first, so each test starts
// from launch values and an empty preference store; a test then calls play(), taps buttons by
// their path and waits with reloaded() for the scene load that follows.
class EndScreens : public gt::GameTest {
 protected:
  eng::SceneLoader loader{GLOOM_SOURCE_DIR "/content"};
  eng::World world;

  void SetUp() override {
    gt::GameTest::SetUp();
    // The screens' buttons load scenes through the world, so the loader has to be the world's
    // source and not just something the test calls.
    loader.installAsSceneSource(world);
  }

  // Starts `level` as the menu does and runs its first frames.
  void play(int level) {
    Constant::CurrEP = 1;
    Constant::CurrLevel = level;
    // The level goes into the store as well as into the static above, since a win moves the stored
    // value on and the tests read it back.
    PreferenceManager::setCurrentLevel(level);
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    world.runFrames(2);
  }
  // Finds an object by its path, first through the world and then by walking down from the root
  // object that bears the first part of the path. "HUD/LevelWinScreen" splits into the root "HUD"
  // and the rest "LevelWinScreen". If several roots share the name, the last match is returned.
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = world.find(path);
    if (!o) {
      const size_t slash = path.find('/');
      for (eng::GameObject* r : world.rootObjects())
        if (r->name() == path.substr(0, slash)) {
          // Without a slash the substr above yields the whole path, so the root itself is the
          // answer.
          if (slash == std::string::npos) o = r;
          else if (eng::Transform* t = r->transform().find(path.substr(slash + 1))) o = &t->gameObject();
        }
    }
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  HUD& hud() { return *world.findWithTag("HUD")->getComponent<HUD>(); }
  // A press the button does not accept fails the test. The assertion leaves just this helper, so
  // the calling test carries on after it.
  void tap(const std::string& path) { ASSERT_TRUE(at(path).getComponent<eng::Button>()->press()) << path; }
  // Runs frames until the scene has been replaced (or a second has passed).
  bool reloaded(uint64_t loadsBefore, double seconds = 3) {
    // Counts steps at 60 a second, so the default of 3 allows 180 of them, and stops early once
    // the count moves.
    for (int i = 0; i < seconds * 60 && world.sceneLoadCount() == loadsBefore; ++i) world.step();
    world.runFrames(2);
    // Compares with a count the caller took beforehand. Read before the tap, it also covers a load
    // that happens during the tap itself.
    return world.sceneLoadCount() > loadsBefore;
  }
  eng::SoundSource& source(const std::string& path) { return *at(path).getComponent<eng::SoundSource>(); }
};

// A won level's unlock: only completing the highest unlocked level raises it; the current level
// advances up to 16; level 15 has no Next.
struct Unlock {
  // The level that is won, as the screen finds it in CurrLevel.
  int level;
  int storedUnlocked;  // 0: nothing stored
  int expectUnlocked;
  int expectCurrent;
  // Whether the row of buttons with Next shows; the row without it must then be hidden, and the
  // other way round.
  bool next;
};

class UnlockRules : public EndScreens, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UnlockRules, WinningStoresTheNextLevel) {
  const Unlock c = GetParam();
  // A 0 writes nothing, so the first row runs on an empty store and must still end with level 2
  // unlocked.
  if (c.storedUnlocked) PreferenceManager::setLevelLockingIndex(c.storedUnlocked);
  play(c.level == 16 ? 15 : c.level);  // there is no level 16 to play; the screen reads CurrLevel
  Constant::CurrLevel = c.level;
  if (c.level == 16) PreferenceManager::setCurrentLevel(16);  // what a won level 15 left
  hud().ShowLevelWin();
  EXPECT_TRUE(at("HUD/LevelWinScreen").activeSelf());
  // Winning level 3 with 7 unlocked leaves 7 and moves the current level to 4, while winning 16
  // with 16 unlocked raises the unlock to 17 and leaves the current level at 16.
  EXPECT_EQ(PreferenceManager::getLevelLockingIndex(), c.expectUnlocked);
  EXPECT_EQ(PreferenceManager::getCurrentLevel(), c.expectCurrent);
  EXPECT_EQ(at("HUD/LevelWinScreen/BtnsWithNext").activeSelf(), c.next);
  EXPECT_EQ(at("HUD/LevelWinScreen/BtnsWithoutNext").activeSelf(), !c.next);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockRules,
                         ::testing::Values(Unlock{1, 0, 2, 2, true},     // fresh store
                                           Unlock{5, 5, 6, 6, true},     // the highest unlocked
                                           Unlock{3, 7, 7, 4, true},     // an earlier level
                                           Unlock{15, 15, 16, 16, false},
                                           Unlock{16, 16, 17, 16, true}));  // 17 is not a current level

TEST_F(EndScreens, DamagedUnlockIsReadAsLevelOneAndMendedByTheWin) {
  // Written straight into the store, past PreferenceManager, to put text where a whole number
  // belongs.
  eng::prefs().setString("LevelLocked", "lots");
  play(3);
  hud().ShowLevelWin();
  // The result is 2 and not 4, although level 3 was won: the win adds one to the 1 that the
  // damaged text is read as.
  EXPECT_EQ(PreferenceManager::getLevelLockingIndex(), 2);
  EXPECT_TRUE(log_.containsSubstring("LevelComplete: the stored preference \"LevelLocked\" is not a whole number"));
}

TEST_F(EndScreens, RetryReplaysTheWonLevelOnceAndNextPlaysTheAdvancedOne) {
  play(3);
  hud().ShowLevelWin();
  uint64_t loads = world.sceneLoadCount();
  tap("HUD/LevelWinScreen/BtnsWithNext/RetryBtn");
  ASSERT_TRUE(reloaded(loads));
  // The win has already moved the current level on to 4, so Retry has to bring back 3 by itself.
  EXPECT_EQ(LevelSpawner::currentLevel, 3);
  // Back at 0 after the load, so the replay holds for one load and the Next below goes on to 4.
  EXPECT_EQ(Constant::ReplayLevel, 0);

  hud().ShowLevelWin();
  loads = world.sceneLoadCount();
  tap("HUD/LevelWinScreen/BtnsWithNext/NextBtn");
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(LevelSpawner::currentLevel, 4);
  EXPECT_EQ(Constant::CurrLevel, 4);
  EXPECT_FALSE(at("HUD/LevelWinScreen").activeSelf());
}

TEST_F(EndScreens, HomeWaitsThenLoadsTheMenuKeepingProgress) {
  PreferenceManager::setLevelLockingIndex(2);
  play(2);
  hud().ShowLevelWin();
  const uint64_t loads = world.sceneLoadCount();
  tap("HUD/LevelWinScreen/BtnsWithNext/HomeBtn");
  EXPECT_TRUE(at("HUD/LevelWinScreen/WaitHome").activeSelf());
  // The load must not come within the first 1.9 seconds; reloaded() then allows up to 3 more.
  world.runFor(1.9);
  EXPECT_EQ(world.sceneLoadCount(), loads);
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(world.sceneName(), "Menu");
  // Level 2 was the highest unlocked, so winning it raised the unlock to 3, and going home must
  // not lose that.
  EXPECT_EQ(PreferenceManager::getLevelLockingIndex(), 3);
}

TEST_F(EndScreens, OverlayFadesInTenStepsThenTheHeadlineShows) {
  play(1);
  hud().ShowLevelWin();
  auto* overlay = at("HUD/LevelWinScreen/Overlay").getComponent<eng::Image>();
  auto& head = at("HUD/LevelWinScreen/Head");
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(overlay->color.a, 0.1f);
  EXPECT_FALSE(head.activeSelf());
  int steps = 0;
  float last = overlay->color.a;
  // The limit of 5 seconds of world time ends the loop if the headline never shows.
  while (!head.activeSelf() && world.time().time() < 5) {
    world.step();
    // Counts changes of the alpha and not frames, so frames between two steps do not matter.
    if (overlay->color.a != last) {
      ++steps;
      EXPECT_NEAR(overlay->color.a - last, 0.1f, 1e-5f);
      last = overlay->color.a;
    }
  }
  EXPECT_EQ(steps, 9);  // 0.1 at the start, nine more steps of 0.1 to just above 1
  // Adding 0.1f ten times in float gives about 1.0000001, so the last value lies just past 1.
  EXPECT_GT(last, 1.0f);
  EXPECT_TRUE(head.activeSelf());
  // Switching the screen off must clear the overlay, so that a later showing does not begin with a
  // full one.
  at("HUD/LevelWinScreen").setActive(false);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_EQ(overlay->color.a, 0.0f);
}

TEST_F(EndScreens, WinAndFailSilenceTheBackgroundAndTheDangerMusic) {
  play(7);
  ASSERT_TRUE(at("BGsound").activeSelf());
  hud().ShowLevelWin();
  EXPECT_FALSE(at("BGsound").activeSelf());
  EXPECT_FALSE(source("DangerSound").enabled());
  tap("HUD/LevelWinScreen/BtnsWithNext/NextBtn");
  EXPECT_TRUE(at("BGsound").activeSelf());  // given back before the next level loads

  // Taken after the tap, which works because Next does not load the scene within the press.
  const uint64_t loads = world.sceneLoadCount();
  ASSERT_TRUE(reloaded(loads));
  hud().LevelFailed(0);
  world.runFrames(5);
  ASSERT_TRUE(at("HUD/LevelFailScreen").activeSelf());
  EXPECT_FALSE(at("BGsound").activeSelf());
  EXPECT_FALSE(source("DangerSound").enabled());
}

TEST_F(EndScreens, FailRetryReplaysTheLevelAndHomeGoesToTheMenu) {
  play(7);
  hud().LevelFailed(0);
  world.runFrames(5);
  ASSERT_TRUE(at("HUD/LevelFailScreen").activeSelf());
  uint64_t loads = world.sceneLoadCount();
  tap("HUD/LevelFailScreen/Btns/RetryBtn");
  world.runFor(0.4);
  EXPECT_EQ(world.sceneLoadCount(), loads) << "Retry waits half a second";
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(LevelSpawner::currentLevel, 7);
  // Unlike a win, a failure leaves the stored level where it was.
  EXPECT_EQ(PreferenceManager::getCurrentLevel(), 7);

  hud().LevelFailed(0);
  world.runFrames(5);
  loads = world.sceneLoadCount();
  tap("HUD/LevelFailScreen/Btns/HomeBtn");
  // The wait sign is looked for after 0.6 seconds here, while on the win screen it is checked
  // right after the tap.
  world.runFor(0.6);
  EXPECT_TRUE(at("HUD/LevelFailScreen/WaitHome").activeSelf());
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(world.sceneName(), "Menu");
}

TEST_F(EndScreens, PauseStopsTimeAtOnceAndMutesOnlyInGameTime) {
  play(7);
  auto* pause = at("HUD/PauseScreen").getComponent<PauseScreen>();
  // Shorter than the 2 seconds run below, so a mute that counted real time would show up in them.
  pause->soundsOffTime = 0.5f;
  eng::SoundSource& voice = source("Neighbor/Voice");
  tap("HUD/TopBar/PauseBtn");
  EXPECT_EQ(world.timeScale(), 0.0f);
  EXPECT_FALSE(at("HideModule").activeSelf());
  EXPECT_EQ(source("BGsound").volume, 0.0f);
  EXPECT_FALSE(source("DangerSound").enabled());
  EXPECT_FALSE(at("HUD/HUDITems").activeSelf());
  world.runFor(2);  // real time passes, game time does not
  EXPECT_FALSE(voice.mute);

  // With no wait the mute comes on the next frame, paused or not.
  tap("HUD/PauseScreen/Btns/ResumeBtn");
  pause->soundsOffTime = 0;
  tap("HUD/TopBar/PauseBtn");
  world.runFrames(2);
  EXPECT_TRUE(voice.mute);
}

TEST_F(EndScreens, ResumeGivesEverythingBack) {
  play(7);
  at("HUD/PauseScreen").getComponent<PauseScreen>()->soundsOffTime = 0.5f;
  eng::GameObject& gloomling = at("Neighbor");
  world.runFor(1);
  tap("HUD/TopBar/PauseBtn");
  const eng::Vec3 still = gloomling.transform().position();
  world.runFor(1);
  EXPECT_LT(eng::Vec3::distance(gloomling.transform().position(), still), 1e-5f) << "Gloomling stands still";

  tap("HUD/PauseScreen/Btns/ResumeBtn");
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FALSE(at("HUD/PauseScreen").activeSelf());
  EXPECT_EQ(source("BGsound").volume, 1.0f);
  for (const char* p : {"HUD/HUDITems", "HUD/HintMod", "HUD/Controls", "HUD/TopBar/ShowObjectivebtn",
                        "HideModule"})
    EXPECT_TRUE(at(p).activeSelf()) << p;
  EXPECT_FALSE(source("DangerSound").enabled()) << "the danger music stays off";
  world.runFor(1);  // the mute that waited for game time was called off
  EXPECT_FALSE(source("Neighbor/Voice").mute);
}

TEST_F(EndScreens, PauseKeepsTheIndicatorHiddenInTheEarlyLevels) {
  play(2);
  // The check after Resume proves something only if the indicator was hidden before the pause.
  ASSERT_FALSE(at("HUD/WitchIndicator").activeSelf());
  tap("HUD/TopBar/PauseBtn");
  tap("HUD/PauseScreen/Btns/ResumeBtn");
  EXPECT_FALSE(at("HUD/WitchIndicator").activeSelf());
}

TEST_F(EndScreens, PauseRetryAndHome) {
  play(7);
  tap("HUD/TopBar/PauseBtn");
  world.runFrames(2);
  uint64_t loads = world.sceneLoadCount();
  tap("HUD/PauseScreen/Btns/RetryBtn");
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(LevelSpawner::currentLevel, 7);
  // The time scale belongs to the world, which outlives the scene, so a level replayed from the
  // pause screen must not stay frozen.
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FALSE(source("Neighbor/Voice").mute);

  tap("HUD/TopBar/PauseBtn");
  loads = world.sceneLoadCount();
  tap("HUD/PauseScreen/Btns/HomeBtn");
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(log_.contains("event Is:: UserLeft:Level7:Instruction:0"));
  EXPECT_TRUE(at("HUD/PauseScreen/WaitHome").activeSelf());
  ASSERT_TRUE(reloaded(loads));
  EXPECT_EQ(world.sceneName(), "Menu");
}

}  // namespace
