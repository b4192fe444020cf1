#pragma once
// Reads of the stored progress that the menu and the level-end screens show, made safe against a
// damaged save: a "LevelLocked" or current level that is not a whole number from 1 to 16 is read as
// a sound value (level 1, or the last level that exists) and the problem is said on the log. Nothing
// is written back here: the store is corrected only by the next progress the player makes.

#include <string>

class LevelProgress {
 public:
  LevelProgress() = delete;

  // The number of levels of the episode the menu starts.
  static constexpr int kLevelCount = 15;
  // The largest value the progress keys may hold: a won level 15 stores 16.
  static constexpr int kHighestStored = 16;

  // The highest unlocked level, 1..16. `where` names the reader in the log line; an empty `where`
  // reads quietly (the fifteen level buttons would repeat the menu's line otherwise).
  static int unlockedLevel(const std::string& where = {});
  // The stored current level of episode Constant::CurrEP, 1..16, checked the same way.
  static int currentLevel(const std::string& where = {});

  // A stored int read under `key`, or the reason it is not a usable level (empty when it is fine).
  static int checkedLevel(const std::string& key, std::string& problem);
};
