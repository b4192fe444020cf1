#pragma once
// The level-fail screen, switched on by the HUD at the end of the failure flow: Retry replays the
// level, Home goes back to the menu.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Image;
}

class LevelFail : public eng::Component {
 public:
  eng::Ref<eng::GameObject> waitHome;  // shown while the menu loads
  std::vector<eng::Ref<eng::GameObject>> BGsound;
  eng::Ref<eng::GameObject> Head;
  eng::Ref<eng::Image> Overlay;

  static void reflect(eng::TypeBuilder<LevelFail>& t);
  void onActivate() override;
  void onDeactivate() override;

  void OnRetryPressed();
  void OnHomePressed();
  void LoadGameScene();
  void MenuWaitBg();
  void LoadMenu();
  void LoadGamePlay();
  void Blocky();
  void LoadScientistGamePlay();
};
