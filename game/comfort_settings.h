#pragma once
// The comfort settings of the settings popup: invert look, field of view, brightness, music and
// effects volume, subtitles, the keyboard's keys and the gamepad's buttons. Each is kept through PreferenceManager and
// applied the moment it changes; every scene that carries this component applies them all when it
// starts, so a level opens with the player's choices.
//
// The popup's buttons call the methods by name; each step goes round its list of values (the field
// of view 50, 60 ... 100, and so on). Rebinding a key: `NextKeyAction` picks the action, `RebindKey`
// waits for the next key pressed; a key another action already plays is refused and said on the
// popup, and the binding stays. `ToggleKeyDevice` turns the same row to the gamepad: its button
// actions (interact, hide, sprint) are rebound by the next gamepad button pressed, on the same rules.

#include <string>

#include "engine/core/component.h"

namespace eng {
class Text;
class World;
}  // namespace eng

class ComfortSettings : public eng::Component {
 public:
  struct Values {
    bool invertLook = false;
    float fieldOfView = 60;
    float brightness = 1;
    float musicVolume = 1;
    float effectsVolume = 1;
    bool subtitles = false;
  };
  // The values in force (read from the store by load()).
  static const Values& current();
  // Reads every setting from the store (held to its range) and applies it to `world`.
  static void loadAndApply(eng::World& world);
  // Applies the values in force: the main camera's field of view, the renderer's brightness, the
  // channel volumes and the stored keys.
  static void apply(eng::World& world);

  // The popup's labels (each optional).
  eng::Ref<eng::Text> invertLookText, fieldOfViewText, brightnessText, musicVolumeText, effectsVolumeText,
      subtitlesText, keyActionText, keyStateText, keyDeviceText;
  int keyAction = 0;        // the action the keys row shows
  bool waitingForKey = false;
  bool gamepad = false;     // the keys row shows the gamepad's buttons

  static void reflect(eng::TypeBuilder<ComfortSettings>& t);
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;

  void ToggleInvertLook();
  void NextFieldOfView();
  void NextBrightness();
  void NextMusicVolume();
  void NextEffectsVolume();
  void ToggleSubtitles();
  void NextKeyAction();
  void RebindKey();
  void ResetKeys();
  void ToggleKeyDevice();
  // Binds the shown action to `key` (a gamepad button's name on the gamepad row) as a press would;
  // false (and the reason shown) on a refusal.
  bool BindShownAction(const std::string& key);

  // The next value of a list that goes round, from the one nearest to `now`.
  static float nextInCycle(float now, float first, float last, float step);

 private:
  void showLabels();
  std::string keyMessage_;
};
