#pragma once
// Every piece of progress and every "already shown" flag of the game, one key each, on the engine's
// preference store. The key strings, value types and defaults are the save format: changing one
// loses players' progress.
//
// Each operation is one read or one write of one key; nothing is cached, so a write is seen by the
// next read anywhere. Writes marked "flushed" reach the disk before the call returns; the others with
// the store's next save (scene load, pause, quit). Whether a key is flushed is decided here, once per
// key, never by the caller. Counters that only ever grow saturate at INT_MAX instead of wrapping.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class PreferenceManager {
 public:
  PreferenceManager() = delete;

  // ---- progress ----
  // The current level of episode Constant::CurrEP, under "Level"+CurrEP ("Level0" while no episode
  // was chosen). Writes above 16 are ignored: 16 is what a won level 15 stores.
  static void setCurrentLevel(int currLevel);
  static int getCurrentLevel();
  static std::string currentLevelKey();
  // Highest unlocked level, shared by the episodes.
  static int getLevelLockingIndex();
  static void setLevelLockingIndex(int value);
  // "LevelFailed"+levelNum (flushed write).
  static int GetLevelFailStatus(int levelNum);
  static void SetLevelFailStatus(int levelNum, int value);
  // "Level3FailCounter" (flushed).
  static int GetLevel3FailCounter();
  static void SetLevel3FailCounter(int status);
  // One more failure of level 3; returns the stored count (held at INT_MAX once there).
  static int AddLevel3Fail();
  static int GetKeyRoomReachStatus();
  static void SetKeyRoomReachStatus(int status);
  // The collected tools, ids joined by "," in collection order, under the empty key (flushed).
  static std::string GetInventoryKeys();
  static void SetInventoryKeys(std::string_view s);

  // ---- hints and extra lives ----
  static int GetHintsNum();
  static void SetHintsNum(int value);  // flushed
  static int GetFreeHintStatus();
  static void SetFreeHintStatus(int status);
  static int GetFreeHintTutorial();  // default 1
  static void SetFreeHintTutorial(int status);
  // "FreeHintTime": written as the locale's short date and long time (DateTimeText). The caller
  // passes the time it means (the hint source passes now + 24 hours).
  static void setFreeHintTime(std::chrono::system_clock::time_point value);
  // Reads the text back; an absent key reads as now. Text that does not parse in the current locale
  // is logged (key, text, expected form) and gives nothing.
  static std::optional<std::chrono::system_clock::time_point> getFreeHintTime();
  // "RelifeCounter", the extra lives held, and "FreeRelifeUsed" (both flushed).
  static int GetRelifeCounter();
  static void SetRelifeCounter(int status);
  // Adds `delta` lives (negative to spend); the count saturates at INT_MAX and INT_MIN.
  static int AddRelife(int delta);
  static int GetFreeRelifeUsed();
  static void SetFreeRelifeUsed(int status);

  // ---- tutorials and rating ----
  static int getHideTutorialPlayed();
  static void setHideTutorialPlayed(int val);
  static int getForwardTutorialValue();
  static void setForwardTutorialValue(int value);
  static bool getHasRated();  // true only for a stored 1
  static void setHasRated();
  static int getKeyTutorialValue();
  static void setKeyTutorialValue(int value);
  static int getHintTutorialValue();
  static void setHintTutorialValue(int value);
  static int GetGhostIndicatorTutorialStatus();
  static void SetGhostIndicatorTutorialStatus(int value);  // flushed
  static int GetStoryBoardStatus();
  static void SetStoryBoardStatus(int value);  // flushed
  static int GetLevel3HintTutorialShown();
  static void SetLevel3HintTutorialShown(int status);
  // "InventoryTutorial" (flushed).
  static int GetInventoryTutorialShown();
  static void SetInventoryTutorialShown(int status);

  // ---- settings popup ----
  // "MusicStatus" and "SoundStatus": 1 on (the default), 0 off. The menu's play button reads the
  // sound switch with a default of 0 instead (`def`).
  static int GetMusicStatus();
  static void SetMusicStatus(int status);
  static int GetSoundStatus(int def = 1);
  static void SetSoundStatus(int status);
  // Every key of the store, at once (the splash's fresh-start option).
  static void DeleteAll();

  // ---- settings ----
  // "Slider", the look sensitivity; `def` is read when the key was never written.
  static bool HasSliderValue();
  static float GetSliderValue(float def);
  static void SetSliderValue(float value);

  // ---- services ----
  // "ServicesConsent": whether the player agreed to analytics being sent: -1 not asked yet (the
  // default), 0 refused, 1 agreed (flushed).
  static int GetAnalyticsConsent();
  static void SetAnalyticsConsent(int value);
  // The cross-promotion feed's stored values (document addresses, counts, refresh times, "CPF",
  // "Repeat"): texts under the key names the feed component holds (flushed).
  static bool HasCrossPromotionValue(std::string_view key);
  static std::string GetCrossPromotionValue(std::string_view key);
  static void SetCrossPromotionValue(std::string_view key, std::string_view value);
  // "ShowRateUS": 0 at the first start, 1 from the second on; "Rated": 1 once the player rated.
  static bool HasShowRateUs();
  static int GetShowRateUs();
  static void SetShowRateUs(int value);
  static int GetRated();
  static void SetRated(int value);
  // "AdsConsent": whether ads may be personalised: -1 not asked yet (the default), 0 no, 1 yes
  // (flushed).
  static int GetAdsConsent();
  static void SetAdsConsent(int value);
  // "AgeAnswer": the player's age group: -1 not asked yet (the default), 0 under 16, 1 16 or older
  // (flushed).
  static int GetAgeAnswer();
  static void SetAgeAnswer(int value);
  // "AnalyticsInstallId": the anonymous random id of this installation; empty until made (flushed).
  static std::string GetAnalyticsInstallId();
  static void SetAnalyticsInstallId(std::string_view id);
  // "RemoteConfigActive": the remote settings in force at start, as a JSON object text (flushed).
  static std::string GetRemoteConfigActive();
  static void SetRemoteConfigActive(std::string_view json);
  // ---- comfort settings ----
  // Each read is held to its range; a stored value outside it is logged (key, value, range) and
  // read as the nearest end, so a hand-edited store cannot make the game unplayable.
  // "InvertLook" 0/1 (default 0); "FieldOfView" degrees 50..100 (60); "Brightness" 0.5..2 (1);
  // "MusicVolume" and "EffectsVolume" 0..1 (1); "Subtitles" 0/1 (0); "Key"+action, the keyboard key
  // of a walking or button action (empty: the default key); "PadButton"+action, the gamepad button of
  // a button action ("Pad Y"; empty: the default button).
  static bool GetInvertLook();
  static void SetInvertLook(bool on);
  static float GetFieldOfView();
  static void SetFieldOfView(float degrees);
  static float GetBrightness();
  static void SetBrightness(float value);
  static float GetMusicVolume();
  static void SetMusicVolume(float value);
  static float GetEffectsVolume();
  static void SetEffectsVolume(float value);
  static bool GetSubtitles();
  static void SetSubtitles(bool on);
  static std::string GetKeyBinding(std::string_view action);
  static void SetKeyBinding(std::string_view action, std::string_view key);
  // The gamepad button ("Pad Y") the player gave an action; "" for the default.
  static std::string GetPadBinding(std::string_view action);
  static void SetPadBinding(std::string_view action, std::string_view button);
  static constexpr float kFieldOfViewMin = 50, kFieldOfViewMax = 100, kFieldOfViewDefault = 60;
  static constexpr float kBrightnessMin = 0.5f, kBrightnessMax = 2.0f;

  // a + b held inside the int range.
  static int saturatingAdd(int a, int b);

  // The highest level number the current-level key accepts.
  static constexpr int kCurrentLevelWriteLimit = 16;
};
