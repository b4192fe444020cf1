/*
 * Maps the game's saved settings, progress, counters and consents to keys in the engine's
 * preference store. Most getters go through small typed readers that check the kind of the stored
 * value and supply a default, and the bounded settings are also held to their range on reading.
 * Setters pass values on as given, except that a current level above its limit is dropped. Nothing
 * is cached here, so a read reflects the latest write. Some keys are composed at run time from an
 * episode, a level number or an action name.
 */
#include "game/preference_manager.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/date_time_text.h"

namespace {
// Passed as the flush argument of a write. Writes made without it leave that argument false.
constexpr bool kFlush = true;

// Every key of the game has one kind; a value of another kind (a damaged or hand-edited store) is
// warned about once and reads as the default.
int readInt(std::string_view key, int def) {
  eng::prefs().expectKind(key, eng::PreferenceStore::Kind::Int);
  return eng::prefs().getInt(key, def);
}
std::string readString(std::string_view key, std::string_view def) {
  eng::prefs().expectKind(key, eng::PreferenceStore::Kind::String);
  return eng::prefs().getString(key, def);
}
void writeInt(std::string_view key, int value, bool flush = false) { eng::prefs().setInt(key, value, flush); }

// These strings are the save format: renaming one makes the value stored under the old text
// unreachable, and the setting reads as its default again.
constexpr std::string_view kLevelLocked = "LevelLocked";
// A prefix, completed with the level number; the next key is a whole key of its own.
constexpr std::string_view kLevelFailed = "LevelFailed";
constexpr std::string_view kLevel3FailCounter = "Level3FailCounter";
constexpr std::string_view kKeyroomReach = "KeyroomReach";
constexpr std::string_view kInventory = "";
constexpr std::string_view kHints = "HINTS";
constexpr std::string_view kFreeHint = "FreeHint";
constexpr std::string_view kFreeHintTime = "FreeHintTime";
constexpr std::string_view kFreeHintTutorial = "FreeHintTutorial";
constexpr std::string_view kRelifeCounter = "RelifeCounter";
constexpr std::string_view kFreeRelifeUsed = "FreeRelifeUsed";
constexpr std::string_view kHideTutorial = "HIDE_TUTORIAL_PLAYER";
constexpr std::string_view kForwardTutorial = "ForwardTutorial";
constexpr std::string_view kGhostTutorial = "GhostTutorial";
constexpr std::string_view kKeyTutorial = "KEYTUTORIAL";
constexpr std::string_view kHintTutorial = "HINTTUTORIAL";
constexpr std::string_view kInventoryTutorial = "InventoryTutorial";
constexpr std::string_view kLevel3HintTutorial = "Level3HintTutorial";
constexpr std::string_view kStoryBoard = "StoryBoard";
// Separate from "Rated" below: writing one leaves the other as it was.
constexpr std::string_view kHasRated = "HAS_RATED";
constexpr std::string_view kSlider = "Slider";
constexpr std::string_view kMusicStatus = "MusicStatus";
constexpr std::string_view kSoundStatus = "SoundStatus";
// The constant and its stored text differ here; existing saves depend on the text.
constexpr std::string_view kAnalyticsConsent = "ServicesConsent";
constexpr std::string_view kAdsConsent = "AdsConsent";
constexpr std::string_view kShowRateUs = "ShowRateUS";
constexpr std::string_view kRated = "Rated";
constexpr std::string_view kAgeAnswer = "AgeAnswer";
constexpr std::string_view kAnalyticsInstallId = "AnalyticsInstallId";
constexpr std::string_view kRemoteConfigActive = "RemoteConfigActive";
constexpr std::string_view kInvertLook = "InvertLook";
constexpr std::string_view kFieldOfView = "FieldOfView";
constexpr std::string_view kBrightness = "Brightness";
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kEffectsVolume = "EffectsVolume";
constexpr std::string_view kSubtitles = "Subtitles";
// Both prefixes are completed with an action name. The result must not match another key: an
// action called "roomReach" would land on "KeyroomReach".
constexpr std::string_view kKeyBindingPrefix = "Key";
constexpr std::string_view kPadBindingPrefix = "PadButton";

float readClamped(std::string_view key, float def, float lo, float hi) {
  eng::prefs().expectKind(key, eng::PreferenceStore::Kind::Float);
  const float v = eng::prefs().getFloat(key, def);
  // Written as a negated range test because every comparison with NaN is false, so NaN enters this
  // branch too. For a range of 0 to 1, 1.5 gives 1, -0.2 gives 0 and NaN gives the default. The
  // stored value is not corrected, so the warning comes back at each read.
  if (!(v >= lo && v <= hi)) {
    const float held = v > hi ? hi : (v < lo ? lo : def);  // NaN reads as the default
    eng::log::warning("Preference \"" + std::string(key) + "\": " + eng::toText(v) + " is outside " + eng::toText(lo) +
                      ".." + eng::toText(hi) + ", using " + eng::toText(held));
    return held;
  }
  return v;
}
// An absent key reads as 0, so these switches start off. A stored 7 counts as 1 and a stored -3 as
// 0.
int readSwitch(std::string_view key) {
  const int v = readInt(key, 0);
  if (v != 0 && v != 1) {
    eng::log::warning("Preference \"" + std::string(key) + "\": " + std::to_string(v) + " is neither 0 nor 1, using " +
                      (v > 0 ? "1" : "0"));
    return v > 0 ? 1 : 0;
  }
  return v;
}
}  // namespace

bool PreferenceManager::GetInvertLook() { return readSwitch(kInvertLook) == 1; }
void PreferenceManager::SetInvertLook(bool on) { writeInt(kInvertLook, on ? 1 : 0); }
float PreferenceManager::GetFieldOfView() {
  return readClamped(kFieldOfView, kFieldOfViewDefault, kFieldOfViewMin, kFieldOfViewMax);
}
// The range is not applied here; a value outside it is stored and then held to the limits by the
// getter.
void PreferenceManager::SetFieldOfView(float degrees) { eng::prefs().setFloat(kFieldOfView, degrees); }
float PreferenceManager::GetBrightness() { return readClamped(kBrightness, 1, kBrightnessMin, kBrightnessMax); }
void PreferenceManager::SetBrightness(float value) { eng::prefs().setFloat(kBrightness, value); }
float PreferenceManager::GetMusicVolume() { return readClamped(kMusicVolume, 1, 0, 1); }
void PreferenceManager::SetMusicVolume(float value) { eng::prefs().setFloat(kMusicVolume, value); }
float PreferenceManager::GetEffectsVolume() { return readClamped(kEffectsVolume, 1, 0, 1); }
void PreferenceManager::SetEffectsVolume(float value) { eng::prefs().setFloat(kEffectsVolume, value); }
bool PreferenceManager::GetSubtitles() { return readSwitch(kSubtitles) == 1; }
void PreferenceManager::SetSubtitles(bool on) { writeInt(kSubtitles, on ? 1 : 0); }
// An action without a stored binding returns empty text, which the caller has to treat as "use the
// default".
std::string PreferenceManager::GetKeyBinding(std::string_view action) {
  return readString(std::string(kKeyBindingPrefix) + std::string(action), "");
}
void PreferenceManager::SetKeyBinding(std::string_view action, std::string_view key) {
  eng::prefs().setString(std::string(kKeyBindingPrefix) + std::string(action), key);
}
std::string PreferenceManager::GetPadBinding(std::string_view action) {
  return readString(std::string(kPadBindingPrefix) + std::string(action), "");
}
void PreferenceManager::SetPadBinding(std::string_view action, std::string_view button) {
  eng::prefs().setString(std::string(kPadBindingPrefix) + std::string(action), button);
}

// The number is the episode, not the level: with CurrEP at 2 the key is "Level2", and its value is
// the level reached in that episode. CurrEP must therefore be right before the current level is
// read or written.
std::string PreferenceManager::currentLevelKey() { return "Level" + std::to_string(Constant::CurrEP); }

// A level above the limit is ignored without a message, and the earlier value stays.
void PreferenceManager::setCurrentLevel(int currLevel) {
  if (currLevel <= kCurrentLevelWriteLimit) writeInt(currentLevelKey(), currLevel);
}
int PreferenceManager::getCurrentLevel() { return readInt(currentLevelKey(), 1); }

// Defaults to 1 rather than 0, so a new save has the first level open.
int PreferenceManager::getLevelLockingIndex() { return readInt(kLevelLocked, 1); }
void PreferenceManager::setLevelLockingIndex(int value) { writeInt(kLevelLocked, value); }

// One key per level: level 4 is kept under "LevelFailed4", and a level without an entry reads 0.
int PreferenceManager::GetLevelFailStatus(int levelNum) {
  return readInt(std::string(kLevelFailed) + std::to_string(levelNum), 0);
}
void PreferenceManager::SetLevelFailStatus(int levelNum, int value) {
  writeInt(std::string(kLevelFailed) + std::to_string(levelNum), value, kFlush);
}
int PreferenceManager::GetLevel3FailCounter() { return readInt(kLevel3FailCounter, 0); }
void PreferenceManager::SetLevel3FailCounter(int status) { writeInt(kLevel3FailCounter, status, kFlush); }
// Returns the new count, so the caller need not read it again. At INT_MAX it stays there instead
// of wrapping to a negative number.
int PreferenceManager::AddLevel3Fail() {
  const int n = saturatingAdd(GetLevel3FailCounter(), 1);
  SetLevel3FailCounter(n);
  return n;
}
int PreferenceManager::GetKeyRoomReachStatus() { return readInt(kKeyroomReach, 0); }
void PreferenceManager::SetKeyRoomReachStatus(int status) { writeInt(kKeyroomReach, status); }

std::string PreferenceManager::GetInventoryKeys() { return readString(kInventory, ""); }
void PreferenceManager::SetInventoryKeys(std::string_view s) { eng::prefs().setString(kInventory, s, kFlush); }

int PreferenceManager::GetHintsNum() { return readInt(kHints, 0); }
void PreferenceManager::SetHintsNum(int value) { writeInt(kHints, value, kFlush); }
int PreferenceManager::GetFreeHintStatus() { return readInt(kFreeHint, 0); }
void PreferenceManager::SetFreeHintStatus(int status) { writeInt(kFreeHint, status); }
// Starts at 1, unlike the other tutorial values, which start at 0.
int PreferenceManager::GetFreeHintTutorial() { return readInt(kFreeHintTutorial, 1); }
void PreferenceManager::SetFreeHintTutorial(int status) { writeInt(kFreeHintTutorial, status); }

// Stored as text, so the format written here has to remain one that DateTimeText::parse accepts,
// or existing saves lose their time.
void PreferenceManager::setFreeHintTime(std::chrono::system_clock::time_point value) {
  eng::prefs().setString(kFreeHintTime, DateTimeText::format(value));
}

// Three outcomes: a stored time, roughly the present moment when nothing was stored, and no value
// when the text cannot be parsed. The caller has to handle the last one.
std::optional<std::chrono::system_clock::time_point> PreferenceManager::getFreeHintTime() {
  // The default is the text of "now", so an absent key goes through the same parse.
  const std::string text =
      readString(kFreeHintTime, DateTimeText::format(std::chrono::system_clock::now()));
  std::string why;
  auto t = DateTimeText::parse(text, &why);
  if (!t) {
    eng::log::error("preference \"FreeHintTime\": \"" + text + "\" is not a date and time of the form \"" +
                    DateTimeText::pattern() + "\" (locale " + DateTimeText::localeName() + "): " + why);
  }
  return t;
}

int PreferenceManager::GetRelifeCounter() { return readInt(kRelifeCounter, 0); }
void PreferenceManager::SetRelifeCounter(int status) { writeInt(kRelifeCounter, status, kFlush); }
// A negative delta takes lives away. There is no floor at zero: a counter of 1 with a delta of -3
// is stored as -2.
int PreferenceManager::AddRelife(int delta) {
  const int n = saturatingAdd(GetRelifeCounter(), delta);
  SetRelifeCounter(n);
  return n;
}
int PreferenceManager::GetFreeRelifeUsed() { return readInt(kFreeRelifeUsed, 0); }
void PreferenceManager::SetFreeRelifeUsed(int status) { writeInt(kFreeRelifeUsed, status, kFlush); }

int PreferenceManager::getHideTutorialPlayed() { return readInt(kHideTutorial, 0); }
void PreferenceManager::setHideTutorialPlayed(int val) { writeInt(kHideTutorial, val); }
int PreferenceManager::getForwardTutorialValue() { return readInt(kForwardTutorial, 0); }
void PreferenceManager::setForwardTutorialValue(int value) { writeInt(kForwardTutorial, value); }
// Only a stored 1 counts as rated. The setter takes no argument, so short of DeleteAll nothing
// here turns it back.
bool PreferenceManager::getHasRated() { return readInt(kHasRated, 0) == 1; }
void PreferenceManager::setHasRated() { writeInt(kHasRated, 1); }
int PreferenceManager::getKeyTutorialValue() { return readInt(kKeyTutorial, 0); }
void PreferenceManager::setKeyTutorialValue(int value) { writeInt(kKeyTutorial, value); }
int PreferenceManager::getHintTutorialValue() { return readInt(kHintTutorial, 0); }
void PreferenceManager::setHintTutorialValue(int value) { writeInt(kHintTutorial, value); }
int PreferenceManager::GetGhostIndicatorTutorialStatus() { return readInt(kGhostTutorial, 0); }
void PreferenceManager::SetGhostIndicatorTutorialStatus(int value) { writeInt(kGhostTutorial, value, kFlush); }
int PreferenceManager::GetStoryBoardStatus() { return readInt(kStoryBoard, 0); }
void PreferenceManager::SetStoryBoardStatus(int value) { writeInt(kStoryBoard, value, kFlush); }
int PreferenceManager::GetLevel3HintTutorialShown() { return readInt(kLevel3HintTutorial, 0); }
void PreferenceManager::SetLevel3HintTutorialShown(int status) { writeInt(kLevel3HintTutorial, status); }
int PreferenceManager::GetInventoryTutorialShown() { return readInt(kInventoryTutorial, 0); }
void PreferenceManager::SetInventoryTutorialShown(int status) { writeInt(kInventoryTutorial, status, kFlush); }

// Lets a caller tell a value that was never stored from one equal to its default, which the getter
// alone cannot show.
bool PreferenceManager::HasSliderValue() { return eng::prefs().hasKey(kSlider); }
float PreferenceManager::GetSliderValue(float def) { return eng::prefs().getFloat(kSlider, def); }
void PreferenceManager::SetSliderValue(float value) { eng::prefs().setFloat(kSlider, value); }

// Tests before adding, because signed overflow is undefined in C++ and cannot be checked
// afterwards. With a at INT_MAX and b at 1, a exceeds INT_MAX - 1 and the result stays INT_MAX.
// The subtractions cannot overflow themselves, since each runs only for the matching sign of b.
int PreferenceManager::saturatingAdd(int a, int b) {
  if (b > 0 && a > INT_MAX - b) return INT_MAX;
  if (b < 0 && a < INT_MIN - b) return INT_MIN;
  return a + b;
}

int PreferenceManager::GetMusicStatus() { return readInt(kMusicStatus, 1); }
void PreferenceManager::SetMusicStatus(int status) { writeInt(kMusicStatus, status); }
// The caller chooses what an absent value means, so two callers with different defaults can
// disagree until a status is stored.
int PreferenceManager::GetSoundStatus(int def) { return readInt(kSoundStatus, def); }
void PreferenceManager::SetSoundStatus(int status) { writeInt(kSoundStatus, status); }
// Clears the whole store, including the consents, the age answer and the install id, not just the
// level progress.
void PreferenceManager::DeleteAll() { eng::prefs().deleteAll(kFlush); }

// -1 means that no answer has been stored, which is distinct from a stored 0. The ads consent and
// the age answer below follow the same rule.
int PreferenceManager::GetAnalyticsConsent() { return readInt(kAnalyticsConsent, -1); }
void PreferenceManager::SetAnalyticsConsent(int value) { writeInt(kAnalyticsConsent, value, kFlush); }
// The caller's key is used as it stands, with no prefix, so it shares one space with the keys
// above and must differ from them.
bool PreferenceManager::HasCrossPromotionValue(std::string_view key) { return eng::prefs().hasKey(key); }
std::string PreferenceManager::GetCrossPromotionValue(std::string_view key) { return readString(key, ""); }
void PreferenceManager::SetCrossPromotionValue(std::string_view key, std::string_view value) {
  eng::prefs().setString(key, value, kFlush);
}
// Needed because the getter returns 0 both for an absent key and for a stored 0.
bool PreferenceManager::HasShowRateUs() { return eng::prefs().hasKey(kShowRateUs); }
int PreferenceManager::GetShowRateUs() { return readInt(kShowRateUs, 0); }
void PreferenceManager::SetShowRateUs(int value) { writeInt(kShowRateUs, value, kFlush); }
int PreferenceManager::GetRated() { return readInt(kRated, 0); }
void PreferenceManager::SetRated(int value) { writeInt(kRated, value, kFlush); }
int PreferenceManager::GetAdsConsent() { return readInt(kAdsConsent, -1); }
void PreferenceManager::SetAdsConsent(int value) { writeInt(kAdsConsent, value, kFlush); }
int PreferenceManager::GetAgeAnswer() { return readInt(kAgeAnswer, -1); }
void PreferenceManager::SetAgeAnswer(int value) { writeInt(kAgeAnswer, value, kFlush); }
// Empty text means that no id has been stored yet; none is created here.
std::string PreferenceManager::GetAnalyticsInstallId() { return readString(kAnalyticsInstallId, ""); }
void PreferenceManager::SetAnalyticsInstallId(std::string_view id) { eng::prefs().setString(kAnalyticsInstallId, id, kFlush); }
std::string PreferenceManager::GetRemoteConfigActive() { return readString(kRemoteConfigActive, ""); }
// The text is stored unparsed, so checking that it is valid JSON is left to the code that uses it.
void PreferenceManager::SetRemoteConfigActive(std::string_view json) {
  eng::prefs().setString(kRemoteConfigActive, json, kFlush);
}
