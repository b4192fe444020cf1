#pragma once
// Process-wide game state that survives scene loads, the tag and scene names components find each
// other by, and the two design-event sinks.
//
// Everything here lives in memory only and starts from its initial value at every launch; what must
// survive a restart goes through PreferenceManager.

#include <string>
#include <string_view>

class Constant {
 public:
  Constant() = delete;

  // Seconds until Gloomling's next scheduled encounter with the player, as last given to it.
  static inline int EncounterTime = 10;
  // Level the next gameplay scene plays instead of the stored one; 0 or less: none pending.
  static inline int ReplayLevel = 0;
  // The level being played, counted from 1 within the episode.
  static inline int CurrLevel = 0;
  // The episode being played. 0 until the menu sets it: it then picks episode 1's levels, but the
  // stored current level is read and written under "Level0".
  static inline int CurrEP = 0;
  // Working copy of the highest unlocked level while a won level unlocks the next.
  static inline int levelValue = 1;
  // Store builds drop design events.
  static inline bool isAmazonBuild = false;

  struct TAG {
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view DISABLESIGHT = "DisableSight";
    static constexpr std::string_view ENEMY = "Enemy";
    static constexpr std::string_view POOL_HANDLER = "PoolHandler";
    static constexpr std::string_view HUD = "HUD";
    static constexpr std::string_view INVENTORY = "Inventory";
    static constexpr std::string_view WAY_POINT = "WayPoint";
    static constexpr std::string_view CineCam = "CineCam";
    static constexpr std::string_view COLLECTABLE = "Collectable";
    static constexpr std::string_view DOOR = "Door";
    static constexpr std::string_view HIDE_COl = "HideCollider";
    static constexpr std::string_view PLAYER_CAM = "PlayerCam";
    static constexpr std::string_view DESTRUCTABLE = "Destructable";
    static constexpr std::string_view MANAGER = "Manager";
    static constexpr std::string_view HINT = "Hint";
    static constexpr std::string_view NPC = "NPC";
    static constexpr std::string_view Penelope = "Penelope";
    static constexpr std::string_view Manager = "Manager";
    static constexpr std::string_view Fruit = "Fruit";
  };

  struct SCENE {
    static constexpr std::string_view MAIN_MENU = "Menu";
    static constexpr std::string_view GAME_PLAY = "GamePlay";
    static constexpr std::string_view GAME_PLAY_SCIENTIST = "CrazyScientistGamePlay";
  };

  // Writes "event Is:: <name>" to the debug log, unless this is a store build.
  static void LogDesignEvent(std::string_view eventName);
  // The same line, whatever the build; the event also goes to the analytics service when one is
  // linked (it registers itself as the sink).
  static void LogProgressionEvent(std::string_view eventName);
  using AnalyticsSink = void (*)(std::string_view eventName);
  static void setAnalyticsSink(AnalyticsSink sink);

  // Back to the launch values (tests and the scenario runner start each run from a fresh launch).
  static void ResetToLaunchValues();
};
