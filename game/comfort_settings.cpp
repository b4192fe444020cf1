/*
 * Keeps one set of comfort values for the whole process and moves it between the preference store,
 * the engine and the popup that edits it. loadAndApply() fills the values and both binding tables
 * from the store, then calls apply(). A popup method changes the shared value, stores it, applies
 * it where needed and ends in showLabels(). Rebinding spans frames: RebindKey() arms the wait,
 * onFrame() picks the press and BindShownAction() tries it. The row shown and the pending wait
 * belong to each component.
 */
#include "game/comfort_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "game/preference_manager.h"

GLOOM_COMPONENT(ComfortSettings, eng::Component);

// The quoted names are what the popup's buttons call, so a renamed C++ method must keep its string
// here.
void ComfortSettings::reflect(eng::TypeBuilder<ComfortSettings>& t) {
  t.field("invertLookText", &ComfortSettings::invertLookText)
      .field("fieldOfViewText", &ComfortSettings::fieldOfViewText)
      .field("brightnessText", &ComfortSettings::brightnessText)
      .field("musicVolumeText", &ComfortSettings::musicVolumeText)
      .field("effectsVolumeText", &ComfortSettings::effectsVolumeText)
      .field("subtitlesText", &ComfortSettings::subtitlesText)
      .field("keyActionText", &ComfortSettings::keyActionText)
      .field("keyStateText", &ComfortSettings::keyStateText)
      .field("keyDeviceText", &ComfortSettings::keyDeviceText)
      .field("gamepad", &ComfortSettings::gamepad)
      .method("ToggleInvertLook", &ComfortSettings::ToggleInvertLook)
      .method("NextFieldOfView", &ComfortSettings::NextFieldOfView)
      .method("NextBrightness", &ComfortSettings::NextBrightness)
      .method("NextMusicVolume", &ComfortSettings::NextMusicVolume)
      .method("NextEffectsVolume", &ComfortSettings::NextEffectsVolume)
      .method("ToggleSubtitles", &ComfortSettings::ToggleSubtitles)
      .method("NextKeyAction", &ComfortSettings::NextKeyAction)
      .method("RebindKey", &ComfortSettings::RebindKey)
      .method("ResetKeys", &ComfortSettings::ResetKeys)
      .method("ToggleKeyDevice", &ComfortSettings::ToggleKeyDevice)
      .method("BindShownAction", &ComfortSettings::BindShownAction);
}

namespace {
// One function-local static serves every component and world, so a change made in one popup is
// what the next one shows.
ComfortSettings::Values& values() {
  static ComfortSettings::Values v;
  return v;
}
// Rounds instead of cutting off, so a product a hair under 75 still shows as "75%".
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
eng::KeyAction actionAt(int i) { return eng::KeyBindings::all()[static_cast<size_t>(i) % eng::kKeyActionCount]; }
eng::PadAction padActionAt(int i) { return eng::PadBindings::all()[static_cast<size_t>(i) % eng::kPadActionCount]; }
bool isPadName(std::string_view key) { return key.starts_with("Pad "); }
// "Pad LeftShoulder" shows as "LeftShoulder": the row already says it is the gamepad.
std::string buttonLabel(const std::string& button) { return isPadName(button) ? button.substr(4) : button; }
std::string upper(std::string text) {
  // toupper is undefined for negative values, hence the unsigned char step.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

const ComfortSettings::Values& ComfortSettings::current() { return values(); }

void ComfortSettings::loadAndApply(eng::World& world) {
  Values& v = values();
  v.invertLook = PreferenceManager::GetInvertLook();
  v.fieldOfView = PreferenceManager::GetFieldOfView();
  v.brightness = PreferenceManager::GetBrightness();
  v.musicVolume = PreferenceManager::GetMusicVolume();
  v.effectsVolume = PreferenceManager::GetEffectsVolume();
  v.subtitles = PreferenceManager::GetSubtitles();
  eng::KeyBindings& keys = eng::inputOf(world).state().bindings();
  // Starting from reset() drops bindings left by an earlier load, so an action with nothing stored
  // ends on its reset binding.
  keys.reset();
  for (eng::KeyAction a : eng::KeyBindings::all()) {
    const std::string stored = PreferenceManager::GetKeyBinding(eng::KeyBindings::name(a));
    if (stored.empty()) continue;
    std::string why;
    if (!keys.bind(a, stored, &why))
      eng::log::warning(std::string("Preference \"Key") + eng::KeyBindings::name(a) + "\": " + why + ", keeping " +
                        keys.primary(a));
  }
  eng::PadBindings& pad = eng::inputOf(world).state().padBindings();
  pad.reset();
  for (eng::PadAction a : eng::PadBindings::all()) {
    const std::string stored = PreferenceManager::GetPadBinding(eng::PadBindings::name(a));
    if (stored.empty()) continue;
    std::string why;
    if (!pad.bind(a, stored, &why))
      eng::log::warning(std::string("Preference \"PadButton") + eng::PadBindings::name(a) + "\": " + why +
                        ", keeping " + pad.primary(a));
  }
  apply(world);
}

// Passes absolute values, so it can run again, as onCreate() followed by onFirstFrame() does.
// invertLook and subtitles have no step here; current() hands them out.
void ComfortSettings::apply(eng::World& world) {
  const Values& v = values();
  if (eng::Camera* cam = eng::Camera::findMain(world)) cam->fovDegrees = v.fieldOfView;
  eng::RenderSystem::of(world).setBrightness(v.brightness);
  eng::channelVolumes().music = v.musicVolume;
  eng::channelVolumes().effects = v.effectsVolume;
}

// Snaps now to the nearest step counted from first, then goes one step on. With 50, 100 and 10, a
// stored 72 snaps to 70 and gives 80, while 100 gives 110, which is past 105 and wraps to 50. The
// half step of slack absorbs float error, and min() keeps a slight overshoot inside the range.
// step must not be zero.
float ComfortSettings::nextInCycle(float now, float first, float last, float step) {
  const float next = first + std::round((now - first) / step) * step + step;
  return next > last + step * 0.5f ? first : std::min(next, last);
}

void ComfortSettings::onCreate() { loadAndApply(world()); }

// The popup opens on the values in force: another popup (the menu's, the pause screen's) or a stored
// key may have changed them since it was last up.
void ComfortSettings::onActivate() { showLabels(); }

// The level's camera may come in with the scene after this component: set the field of view again
// once everything is there.
void ComfortSettings::onFirstFrame() {
  apply(world());
  showLabels();
}

void ComfortSettings::onFrame() {
  if (!waitingForKey) return;
  const eng::InputState& in = eng::inputOf(world()).state();
  // "Back" has no "Pad " prefix, so without its exception the gamepad row would skip it and Escape
  // could not cancel. The first press that counts ends the loop: of two keys in one frame, only
  // one is tried.
  for (const std::string& key : in.keysWentDown()) {
    // The keyboard row waits for a key, the gamepad row for a button; the other device's presses
    // are not what the player is choosing.
    if (key != "Back" && isPadName(key) != gamepad) continue;
    if (key == "Back") {  // Escape leaves the binding as it is
      waitingForKey = false;
      keyMessage_.clear();
      showLabels();
      return;
    }
    BindShownAction(key);
    return;
  }
}

void ComfortSettings::ToggleInvertLook() {
  values().invertLook = !values().invertLook;
  PreferenceManager::SetInvertLook(values().invertLook);
  showLabels();
}
// The shared value changes first because apply() and showLabels() read it from there. The
// brightness and volume methods follow the same order.
void ComfortSettings::NextFieldOfView() {
  values().fieldOfView = nextInCycle(values().fieldOfView, PreferenceManager::kFieldOfViewMin,
                                     PreferenceManager::kFieldOfViewMax, 10);
  PreferenceManager::SetFieldOfView(values().fieldOfView);
  apply(world());
  showLabels();
}
void ComfortSettings::NextBrightness() {
  values().brightness = nextInCycle(values().brightness, PreferenceManager::kBrightnessMin,
                                    PreferenceManager::kBrightnessMax, 0.25f);
  PreferenceManager::SetBrightness(values().brightness);
  apply(world());
  showLabels();
}
// Runs through 0, 25, 50, 75 and 100 percent; from 1 the next would be 1.25, past 1.125, so it
// wraps to 0.
void ComfortSettings::NextMusicVolume() {
  values().musicVolume = nextInCycle(values().musicVolume, 0, 1, 0.25f);
  PreferenceManager::SetMusicVolume(values().musicVolume);
  apply(world());
  showLabels();
}
void ComfortSettings::NextEffectsVolume() {
  values().effectsVolume = nextInCycle(values().effectsVolume, 0, 1, 0.25f);
  PreferenceManager::SetEffectsVolume(values().effectsVolume);
  apply(world());
  showLabels();
}
void ComfortSettings::ToggleSubtitles() {
  values().subtitles = !values().subtitles;
  PreferenceManager::SetSubtitles(values().subtitles);
  showLabels();
}
// Each device has its own count of actions. A pending wait is dropped, or the next press would
// bind the action now shown instead.
void ComfortSettings::NextKeyAction() {
  keyAction = (keyAction + 1) % (gamepad ? eng::kPadActionCount : eng::kKeyActionCount);
  waitingForKey = false;
  keyMessage_.clear();
  showLabels();
}
void ComfortSettings::RebindKey() {
  waitingForKey = true;
  keyMessage_ = gamepad ? "PRESS A BUTTON" : "PRESS A KEY";
  showLabels();
}
// Resets only the device whose row is shown. Stored names are overwritten too, or the next
// loadAndApply() would bring the old choices back.
void ComfortSettings::ResetKeys() {
  if (gamepad) {
    eng::inputOf(world()).state().padBindings().reset();
    for (eng::PadAction a : eng::PadBindings::all()) PreferenceManager::SetPadBinding(eng::PadBindings::name(a), "");
  } else {
    eng::inputOf(world()).state().bindings().reset();
    for (eng::KeyAction a : eng::KeyBindings::all()) PreferenceManager::SetKeyBinding(eng::KeyBindings::name(a), "");
  }
  waitingForKey = false;
  keyMessage_.clear();
  showLabels();
}

// The row starts over at 0 because an index into one device's actions means nothing in the other's
// list.
void ComfortSettings::ToggleKeyDevice() {
  gamepad = !gamepad;
  keyAction = 0;
  waitingForKey = false;
  keyMessage_.clear();
  showLabels();
}

bool ComfortSettings::BindShownAction(const std::string& key) {
  std::string why;
  // The wait ends before the attempt, so after a refusal the player has to start again with
  // RebindKey().
  waitingForKey = false;
  if (gamepad) {
    const eng::PadAction a = padActionAt(keyAction);
    // bind() comes before the store, so a refused name is never saved; its reason stays in
    // keyMessage_ for showLabels() to show.
    if (!eng::inputOf(world()).state().padBindings().bind(a, key, &why)) {
      keyMessage_ = why;
      eng::log::info("Gamepad binding refused: " + why);
      showLabels();
      return false;
    }
    PreferenceManager::SetPadBinding(eng::PadBindings::name(a), key);
    keyMessage_.clear();
    showLabels();
    return true;
  }
  const eng::KeyAction a = actionAt(keyAction);
  if (!eng::inputOf(world()).state().bindings().bind(a, key, &why)) {
    keyMessage_ = why;
    eng::log::info("Key binding refused: " + why);
    showLabels();
    return false;
  }
  PreferenceManager::SetKeyBinding(eng::KeyBindings::name(a), key);
  keyMessage_.clear();
  showLabels();
  return true;
}

// Reads the shared values and the live binding tables, so callers run it last, after their
// changes. Labels left unset are skipped.
void ComfortSettings::showLabels() {
  const Values& v = values();
  auto set = [](eng::Ref<eng::Text>& r, const std::string& text) {
    if (eng::Text* t = r.get()) t->setText(text);
  };
  set(invertLookText, v.invertLook ? "ON" : "OFF");
  set(fieldOfViewText, std::to_string(static_cast<int>(std::lround(v.fieldOfView))));
  set(brightnessText, percent(v.brightness));
  set(musicVolumeText, percent(v.musicVolume));
  set(effectsVolumeText, percent(v.effectsVolume));
  set(subtitlesText, v.subtitles ? "ON" : "OFF");
  const eng::InputState& in = eng::inputOf(world()).state();
  if (gamepad) {
    const eng::PadAction a = padActionAt(keyAction);
    set(keyActionText, upper(eng::PadBindings::name(a)) + ": " + buttonLabel(in.padBindings().primary(a)));
  } else {
    const eng::KeyAction a = actionAt(keyAction);
    set(keyActionText, upper(eng::KeyBindings::name(a)) + ": " + in.bindings().primary(a));
  }
  set(keyDeviceText, gamepad ? "GAMEPAD" : "KEYBOARD");
  set(keyStateText, keyMessage_.empty() ? "CHANGE" : keyMessage_);
}
