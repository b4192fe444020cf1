#pragma once
// The in-game HUD: the on-screen controls and panels, found by the tag "HUD".
//
// It holds the parts the level start switches off (the hide button, the enemy indicator), the level
// win, the failure flow with its extra-life (relife) offer and the revive, and the hide tutorial
// panels. The rest of the HUD's controls come with the HUD's own work.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class HintManager;

class HUD : public eng::Component {
 public:
  // The hide button (hiding is offered from level 7 on).
  eng::Ref<eng::GameObject> HideBtn;
  // The enemy indicator (shown from level 3 on).
  eng::Ref<eng::GameObject> WitchIndicator;

  eng::Ref<eng::GameObject> NeedChanceScreen;  // the extra-life offer panel
  eng::Ref<eng::Image> RelifeFiller;
  eng::Ref<eng::GameObject> WatchVideoBtn, SimpleRelifeBtn;
  eng::Ref<eng::Text> RelifeCounterText;
  eng::Ref<eng::GameObject> LevelFailScreen, LevelWinScreen;
  eng::Ref<eng::GameObject> hitOverlay;
  eng::Ref<eng::GameObject> HUDITems, HintMod, ShowObjectivebtn;
  eng::Ref<eng::GameObject> joyStick, joyStickControl;
  eng::Ref<eng::GameObject> player, gloomling;
  eng::Ref<eng::GameObject> hideTutorial, unHideTutorial;
  eng::Ref<HintManager> hintmanager;
  bool isLevelWon = false;
  bool isLevelCompleted = false;

  static void reflect(eng::TypeBuilder<HUD>& t);
  void onCreate() override;

  // ---- level win and controls ----
  void ShowLevelWin();
  void DisablePlayerControls();
  void EnableControls();
  void ShowHitOverlay();

  // ---- failure and extra lives ----
  void LevelFailed(float delay);
  void showLevelFailPopup();
  void CancelRelife();
  void relife();
  void ShowRewardedAdForRelife();
  void RelifeOnCrossPromotion();
  void RewardOnAdClosed();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void CancelRelifeLog();

  // ---- hide tutorial panels ----
  void EnableHideTutorialPanel();
  void DisableHideTutorialPanel();
  void EnableUnHideTutorialPanel();
  void DisableUnHideTutorialPanel();

 private:
  eng::Routine RelifeCountdown();
  void showRelifeCount();
  static std::string level();
};
