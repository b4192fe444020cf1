#pragma once
// The pause screen: the HUD's pause button and the back key switch it on. Time stops at once and the
// background sounds drop to silence; every other source is muted a moment later in game time.
// Resume gives everything back, Retry replays the level, Home goes to the menu. Settings opens the
// settings popup over the paused level (time stays stopped, every choice applies at once); its
// Close brings the pause screen's buttons back.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class PauseScreen : public eng::Component {
 public:
  eng::Ref<eng::GameObject> newcan;  // a canvas hidden while paused
  // HUD objects given back on resume.
  eng::Ref<eng::GameObject> hintModule, hudItem, waitBG, joystick;
  std::vector<eng::Ref<eng::GameObject>> BGsound;
  std::vector<eng::Ref<eng::SoundSource>> allAudiosources;  // collected when paused
  float soundsOffTime = 0;  // game seconds from the pause to muting every source
  eng::Ref<eng::GameObject> settingsPopup;
  std::vector<eng::Ref<eng::GameObject>> pauseButtons;  // hidden while the settings popup is up

  static void reflect(eng::TypeBuilder<PauseScreen>& t);
  void onActivate() override;
  void onDeactivate() override;

  void OnResumePressed();
  void OnRetryPressed();
  void OnHomePressed();
  void SoundsOff();
  void SoundOn();
  void LoadMenu();
  void OpenSettings();
  void CloseSettings();
};
