/*
 * Tests the saved preferences from two sides: values written through PreferenceManager are read
 * back through it and under their raw keys in eng::prefs(), and raw values planted in that store
 * are read through the manager. The current level's key depends on Constant::CurrEP, so tests that
 * write the level set the episode first. Date text follows the locale given to
 * DateTimeText::setLocale, which the date tests set back to "" when they end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/date_time_text.h"
#include "game/preference_manager.h"
#include "game_fixture.h"

using PM = PreferenceManager;

namespace {
class Prefs : public gt::GameTest {};

struct Default {
  const char* what;
  std::function<int()> read;
  int expected;
};
}  // namespace

// Current level, highest unlocked level and the free-hint tutorial start at 1, so a getter that
// merely fell back to 0 would fail here.
TEST_F(Prefs, NoSavedDataReadsEveryDefault) {
  const Default cases[] = {
      {"current level", PM::getCurrentLevel, 1},
      {"highest unlocked level", PM::getLevelLockingIndex, 1},
      {"hints", PM::GetHintsNum, 0},
      {"extra lives", PM::GetRelifeCounter, 0},
      {"free-hint tutorial", PM::GetFreeHintTutorial, 1},
      {"free hint", PM::GetFreeHintStatus, 0},
      {"free extra life", PM::GetFreeRelifeUsed, 0},
      {"level 3 failed", [] { return PM::GetLevelFailStatus(3); }, 0},
      {"level 3 fail counter", PM::GetLevel3FailCounter, 0},
      {"key room", PM::GetKeyRoomReachStatus, 0},
      {"hide tutorial", PM::getHideTutorialPlayed, 0},
      {"forward tutorial", PM::getForwardTutorialValue, 0},
      {"ghost tutorial", PM::GetGhostIndicatorTutorialStatus, 0},
      {"key tutorial", PM::getKeyTutorialValue, 0},
      {"hint tutorial", PM::getHintTutorialValue, 0},
      {"inventory tutorial", PM::GetInventoryTutorialShown, 0},
      {"level 3 hint tutorial", PM::GetLevel3HintTutorialShown, 0},
      {"story board", PM::GetStoryBoardStatus, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(PM::GetInventoryKeys(), "");
  EXPECT_FALSE(PM::getHasRated());
}

TEST_F(Prefs, KeysAreTheSaveFormat) {
  // Written through the facade, read back under the literal keys a shipped save holds.
  Constant::CurrEP = 1;
  PM::setCurrentLevel(4);
  PM::setLevelLockingIndex(5);
  // The level number becomes part of the key: level 3 is stored as "LevelFailed3", just as episode
  // 1 gives "Level1".
  PM::SetLevelFailStatus(3, 1);
  PM::SetInventoryKeys("3,0,5");
  PM::SetHintsNum(2);
  PM::SetFreeHintTutorial(0);
  PM::setHideTutorialPlayed(1);
  PM::SetLevel3FailCounter(2);
  auto& s = eng::prefs();
  EXPECT_EQ(s.getInt("Level1"), 4);
  EXPECT_EQ(s.getInt("LevelLocked"), 5);
  EXPECT_EQ(s.getInt("LevelFailed3"), 1);
  EXPECT_EQ(s.getString(""), "3,0,5");
  EXPECT_EQ(s.getInt("HINTS"), 2);
  EXPECT_EQ(s.getInt("FreeHintTutorial"), 0);
  EXPECT_EQ(s.getInt("HIDE_TUTORIAL_PLAYER"), 1);
  EXPECT_EQ(s.getInt("Level3FailCounter"), 2);
}

// The bound is inclusive: 16 replaces 15, while 17 and 100 leave the stored value at 16.
TEST_F(Prefs, CurrentLevelWriteGuardKeeps16AndIgnores17) {
  Constant::CurrEP = 1;
  PM::setCurrentLevel(15);
  PM::setCurrentLevel(16);
  EXPECT_EQ(PM::getCurrentLevel(), 16);
  PM::setCurrentLevel(17);
  EXPECT_EQ(PM::getCurrentLevel(), 16);
  PM::setCurrentLevel(100);
  EXPECT_EQ(PM::getCurrentLevel(), 16);
}

// The key is built from CurrEP at each call, so changing the episode switches which value is read
// and written. The 7 saved for episode 1 survives the 3 saved for episode 0.
TEST_F(Prefs, EpisodeZeroUsesItsOwnKey) {
  Constant::CurrEP = 1;
  PM::setCurrentLevel(7);
  Constant::CurrEP = 0;
  EXPECT_EQ(PM::currentLevelKey(), "Level0");
  EXPECT_EQ(PM::getCurrentLevel(), 1) << "Level0 is independent of Level1";
  PM::setCurrentLevel(3);
  EXPECT_EQ(eng::prefs().getInt("Level0"), 3);
  Constant::CurrEP = 1;
  EXPECT_EQ(PM::getCurrentLevel(), 7);
}

// Other non-zero values such as 2, -1 and 11 do not count as rated. setHasRated must replace the
// 11 left by the loop.
TEST_F(Prefs, HasRatedOnlyForOne) {
  for (int v : {0, 2, -1, 11}) {
    eng::prefs().setInt("HAS_RATED", v);
    EXPECT_FALSE(PM::getHasRated()) << v;
  }
  PM::setHasRated();
  EXPECT_TRUE(PM::getHasRated());
}

TEST_F(Prefs, FlushedWritesAreOnDiskAtOnceOthersAtTheNextSave) {
  PM::SetInventoryKeys("12");
  PM::SetHintsNum(3);
  PM::SetGhostIndicatorTutorialStatus(1);
  PM::SetStoryBoardStatus(1);
  PM::SetLevelFailStatus(2, 1);
  // The unflushed writes come last, so no later flush can carry them to disk before the check.
  PM::setLevelLockingIndex(4);  // not flushed
  PM::setKeyTutorialValue(2);   // not flushed
  {
    // A second store on the same file shows what is on disk, where eng::prefs() would also return
    // values it holds only in memory. The inner scope ends this store before the save, and a new
    // one reads the file afresh.
    eng::PreferenceStore disk;
    ASSERT_TRUE(disk.open(path("prefs.sqlite")));
    EXPECT_EQ(disk.getString(""), "12");
    EXPECT_EQ(disk.getInt("HINTS"), 3);
    EXPECT_EQ(disk.getInt("GhostTutorial"), 1);
    EXPECT_EQ(disk.getInt("StoryBoard"), 1);
    EXPECT_EQ(disk.getInt("LevelFailed2"), 1);
    EXPECT_FALSE(disk.hasKey("LevelLocked"));
    EXPECT_FALSE(disk.hasKey("KEYTUTORIAL"));
  }
  ASSERT_TRUE(eng::prefs().save());
  eng::PreferenceStore disk;
  ASSERT_TRUE(disk.open(path("prefs.sqlite")));
  EXPECT_EQ(disk.getInt("LevelLocked"), 4);
  EXPECT_EQ(disk.getInt("KEYTUTORIAL"), 2);
}

// The values written differ from their defaults, such as 9 against 1 or tutorial 0 against 1, so a
// key left behind would show.
TEST_F(Prefs, DeleteAllReturnsEveryKeyToItsDefault) {
  Constant::CurrEP = 1;
  PM::setCurrentLevel(9);
  PM::setLevelLockingIndex(9);
  PM::SetInventoryKeys("1,2");
  PM::SetHintsNum(5);
  PM::SetFreeHintTutorial(0);
  PM::setHasRated();
  PM::SetRelifeCounter(3);
  eng::prefs().deleteAll(true);
  EXPECT_EQ(PM::getCurrentLevel(), 1);
  EXPECT_EQ(PM::getLevelLockingIndex(), 1);
  EXPECT_EQ(PM::GetInventoryKeys(), "");
  EXPECT_EQ(PM::GetHintsNum(), 0);
  EXPECT_EQ(PM::GetFreeHintTutorial(), 1);
  EXPECT_FALSE(PM::getHasRated());
  EXPECT_EQ(PM::GetRelifeCounter(), 0);
}

TEST_F(Prefs, FreeHintTimeRoundTripsInEachLocaleForm) {
  using namespace std::chrono;
  // Whole seconds: the text form carries no fractions.
  const auto t = floor<seconds>(system_clock::now()) + hours(24);
  // Writing and parsing happen under the same locale in each pass. "xx_YY" names no real locale,
  // yet its text must still parse back to the same second.
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "en_GB", "ja_JP", "fr_FR", "ko_KR", "C", "xx_YY"}) {
    DateTimeText::setLocale(locale);
    PM::setFreeHintTime(t);
    const std::string text = eng::prefs().getString("FreeHintTime");
    auto back = PM::getFreeHintTime();
    ASSERT_TRUE(back.has_value()) << locale << ": " << text;
    EXPECT_EQ(*back, t) << locale << ": " << text;
  }
  DateTimeText::setLocale("");
}

TEST_F(Prefs, FreeHintTimeTextFollowsTheLocale) {
  using namespace std::chrono;
  // These fields are local time: the year counts from 1900, months from 0 (11 is December), and
  // tm_isdst = -1 lets mktime work out daylight saving. Day 4 of month 12 shows which comes first
  // and whether zeros are padded; hour 21 shows up a 12-hour form as 9 PM.
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 4;
  tm.tm_hour = 21;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  tm.tm_isdst = -1;
  const auto t = system_clock::from_time_t(std::mktime(&tm));
  struct Case {
    const char* locale;
    const char* text;
  } cases[] = {{"en_US.UTF-8", "12/4/2026 9:05:09 PM"},
               {"de_DE.UTF-8@euro", "04.12.2026 21:05:09"},
               {"en_GB", "04/12/2026 21:05:09"},
               {"C", "12/04/2026 21:05:09"}};
  for (const auto& c : cases) {
    DateTimeText::setLocale(c.locale);
    PM::setFreeHintTime(t);
    EXPECT_EQ(eng::prefs().getString("FreeHintTime"), c.text) << c.locale;
  }
  DateTimeText::setLocale("");
}

TEST_F(Prefs, FreeHintTimeAbsentIsNowAndUnreadableTextIsAnError) {
  using namespace std::chrono;
  const auto before = floor<seconds>(system_clock::now());
  auto now = PM::getFreeHintTime();
  ASSERT_TRUE(now.has_value());
  EXPECT_GE(*now, before);
  EXPECT_LE(*now, system_clock::now());

  DateTimeText::setLocale("de_DE");
  // Under de_DE each is unreadable for its own reason: the US form, 31 February, hour 25, empty
  // text and a plain word.
  for (const char* bad : {"12/24/2026 9:30:00 PM", "31.02.2026 10:00:00", "24.12.2026 25:00:00", "", "soon"}) {
    log_.clear();
    eng::prefs().setString("FreeHintTime", bad);
    EXPECT_FALSE(PM::getFreeHintTime().has_value()) << bad;
    ASSERT_EQ(log_.lines().size(), 1u) << bad;
    EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log_.lines()[0].text.find("FreeHintTime"), std::string::npos);
    EXPECT_NE(log_.lines()[0].text.find("dd.MM.yyyy HH:mm:ss"), std::string::npos) << log_.lines()[0].text;
  }
  DateTimeText::setLocale("");
}

TEST_F(Prefs, CountersSaturateInsteadOfWrapping) {
  // One below INT_MAX: the first add reaches the limit and the second has to stay there.
  eng::prefs().setInt("Level3FailCounter", 2147483646);
  EXPECT_EQ(PM::AddLevel3Fail(), 2147483647);
  EXPECT_EQ(PM::AddLevel3Fail(), 2147483647) << "held at INT_MAX, not wrapped to -2147483648";
  EXPECT_EQ(eng::prefs().getInt("Level3FailCounter"), 2147483647);

  PM::SetRelifeCounter(2147483647);
  EXPECT_EQ(PM::AddRelife(1), 2147483647);
  EXPECT_EQ(PM::AddRelife(-1), 2147483646);
  // INT_MIN is spelled as a subtraction because 2147483648 does not fit an int. Adding -1 stays at
  // that limit, and adding 3 gives -2147483645.
  PM::SetRelifeCounter(-2147483647 - 1);
  EXPECT_EQ(PM::AddRelife(-1), -2147483647 - 1);
  EXPECT_EQ(PM::AddRelife(3), -2147483645);
}

TEST_F(Prefs, EachKeysFlushRuleIsTheManagers) {
  struct Write {
    const char* key;
    std::function<void()> write;
    bool flushed;
  };
  const Write cases[] = {
      {"Level3FailCounter", [] { PM::AddLevel3Fail(); }, true},
      {"RelifeCounter", [] { PM::AddRelife(1); }, true},
      {"FreeRelifeUsed", [] { PM::SetFreeRelifeUsed(1); }, true},
      {"InventoryTutorial", [] { PM::SetInventoryTutorialShown(1); }, true},
      {"LevelFailed3", [] { PM::SetLevelFailStatus(3, 1); }, true},
      {"Slider", [] { PM::SetSliderValue(120.5f); }, false},
      {"KeyroomReach", [] { PM::SetKeyRoomReachStatus(1); }, false},
  };
  for (const auto& c : cases) {
    // Saving first clears pending changes, so hasUnsavedChanges afterwards speaks for this one
    // write.
    ASSERT_TRUE(eng::prefs().save());
    c.write();
    EXPECT_TRUE(eng::prefs().hasKey(c.key)) << c.key;
    EXPECT_EQ(eng::prefs().hasUnsavedChanges(), !c.flushed) << c.key;
  }
  EXPECT_TRUE(PM::HasSliderValue());
  // The Slider row above left 120.5, which wins over the 250 passed in; 120.5 is exact in binary,
  // so plain equality holds.
  EXPECT_EQ(PM::GetSliderValue(250), 120.5f);
}

TEST_F(Prefs, AValueOfTheWrongKindIsWarnedAboutOnceAndReadsTheDefault) {
  Constant::CurrEP = 1;
  eng::prefs().setString("Level1", "seven");
  eng::prefs().setInt("", 3);
  // Capturing starts after the bad values are planted. Level1 is read twice but gives one line, so
  // the warning is not repeated.
  eng::LogCapture log;
  EXPECT_EQ(PM::getCurrentLevel(), 1);
  EXPECT_EQ(PM::getCurrentLevel(), 1);
  EXPECT_EQ(PM::GetInventoryKeys(), "");
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{
                "preferences: \"Level1\" holds a text where a whole number is expected; the default is used",
                "preferences: \"\" holds a whole number where a text is expected; the default is used"}));
}
