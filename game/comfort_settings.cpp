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

void ComfortSettings::reflect(eng::TypeBuilder<ComfortSettings>& t) {
  t.field("invertLookText", &ComfortSettings::invertLookText)
      .field("fieldOfViewText", &ComfortSettings::fieldOfViewText)
      .field("brightnessText", &ComfortSettings::brightnessText)
      .field("musicVolumeText", &ComfortSettings::musicVolumeText)
      .field("effectsVolumeText", &ComfortSettings::effectsVolumeText)
      .field("subtitlesText", &ComfortSettings::subtitlesText)
      .field("keyActionText", &ComfortSettings::keyActionText)
      .field("keyStateText", &ComfortSettings::keyStateText)
      .method("ToggleInvertLook", &ComfortSettings::ToggleInvertLook)
      .method("NextFieldOfView", &ComfortSettings::NextFieldOfView)
      .method("NextBrightness", &ComfortSettings::NextBrightness)
      .method("NextMusicVolume", &ComfortSettings::NextMusicVolume)
      .method("NextEffectsVolume", &ComfortSettings::NextEffectsVolume)
      .method("ToggleSubtitles", &ComfortSettings::ToggleSubtitles)
      .method("NextKeyAction", &ComfortSettings::NextKeyAction)
      .method("RebindKey", &ComfortSettings::RebindKey)
      .method("ResetKeys", &ComfortSettings::ResetKeys)
      .method("BindShownAction", &ComfortSettings::BindShownAction);
}

namespace {
ComfortSettings::Values& values() {
  static ComfortSettings::Values v;
  return v;
}
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
eng::KeyAction actionAt(int i) { return eng::KeyBindings::all()[static_cast<size_t>(i) % eng::kKeyActionCount]; }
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
  keys.reset();
  for (eng::KeyAction a : eng::KeyBindings::all()) {
    const std::string stored = PreferenceManager::GetKeyBinding(eng::KeyBindings::name(a));
    if (stored.empty()) continue;
    std::string why;
    if (!keys.bind(a, stored, &why))
      eng::log::warning(std::string("Preference \"Key") + eng::KeyBindings::name(a) + "\": " + why + ", keeping " +
                        keys.primary(a));
  }
  apply(world);
}

void ComfortSettings::apply(eng::World& world) {
  const Values& v = values();
  if (eng::Camera* cam = eng::Camera::findMain(world)) cam->fovDegrees = v.fieldOfView;
  eng::RenderSystem::of(world).setBrightness(v.brightness);
  eng::channelVolumes().music = v.musicVolume;
  eng::channelVolumes().effects = v.effectsVolume;
}

float ComfortSettings::nextInCycle(float now, float first, float last, float step) {
  const float next = first + std::round((now - first) / step) * step + step;
  return next > last + step * 0.5f ? first : std::min(next, last);
}

void ComfortSettings::onCreate() { loadAndApply(world()); }

// The level's camera may come in with the scene after this component: set the field of view again
// once everything is there.
void ComfortSettings::onFirstFrame() {
  apply(world());
  showLabels();
}

void ComfortSettings::onFrame() {
  if (!waitingForKey) return;
  const eng::InputState& in = eng::inputOf(world()).state();
  for (const std::string& key : in.keysWentDown()) {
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
void ComfortSettings::NextKeyAction() {
  keyAction = (keyAction + 1) % eng::kKeyActionCount;
  waitingForKey = false;
  keyMessage_.clear();
  showLabels();
}
void ComfortSettings::RebindKey() {
  waitingForKey = true;
  keyMessage_ = "PRESS A KEY";
  showLabels();
}
void ComfortSettings::ResetKeys() {
  eng::inputOf(world()).state().bindings().reset();
  for (eng::KeyAction a : eng::KeyBindings::all()) PreferenceManager::SetKeyBinding(eng::KeyBindings::name(a), "");
  keyMessage_.clear();
  showLabels();
}

bool ComfortSettings::BindShownAction(const std::string& key) {
  const eng::KeyAction a = actionAt(keyAction);
  std::string why;
  waitingForKey = false;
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
  const eng::KeyAction a = actionAt(keyAction);
  std::string action = eng::KeyBindings::name(a);
  for (char& c : action) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  set(keyActionText, action + ": " + eng::inputOf(world()).state().bindings().primary(a));
  set(keyStateText, keyMessage_.empty() ? "CHANGE" : keyMessage_);
}
