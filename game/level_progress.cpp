/*
 * Turns a stored preference into a usable level number. Both public readers go through readLevel,
 * which gets the value and a description of the problem from checkedLevel and does the logging.
 */
#include "game/level_progress.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/preference_manager.h"

int LevelProgress::checkedLevel(const std::string& key, std::string& problem) {
  problem.clear();
  const eng::PreferenceStore& store = eng::prefs();
  // A key that was never written is a new game, not damage: level 1 with no problem reported.
  if (!store.hasKey(key)) return 1;
  // An int under the key reads the same whatever default is asked for; anything else does not.
  const int low = store.getInt(key, INT_MIN), high = store.getInt(key, INT_MAX);
  // A stored 7 comes back as 7 twice; a value that is not an int yields the two different
  // defaults.
  if (low != high) {
    problem = "is not a whole number";
    return 1;
  }
  if (low < 1) {
    problem = "holds " + std::to_string(low) + ", below the first level";
    return 1;
  }
  if (low > kHighestStored) {
    problem = "holds " + std::to_string(low) + ", above " + std::to_string(kHighestStored);
    // A stored 40 is read as 15, while 16 itself passes through unchanged.
    return kLevelCount;
  }
  return low;
}

namespace {
int readLevel(const std::string& key, const std::string& where) {
  std::string problem;
  const int level = LevelProgress::checkedLevel(key, problem);
  if (!problem.empty() && !where.empty())
    eng::log::error(where + ": the stored preference \"" + key + "\" " + problem + "; reading it as level " +
                    std::to_string(level) + " (nothing is written back until the next progress)");
  return level;
}
}  // namespace

int LevelProgress::unlockedLevel(const std::string& where) { return readLevel("LevelLocked", where); }

int LevelProgress::currentLevel(const std::string& where) {
  return readLevel(PreferenceManager::currentLevelKey(), where);
}
