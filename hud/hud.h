#pragma once
// The in-game HUD: the on-screen controls and panels of a level, found by the tag "HUD".
//
// Panels and buttons are scene objects the HUD shows and hides; other components switch them through
// the operations below or, for a few containers, by toggling the fields directly. Beyond the two
// end-of-level flags and the doors on offer the HUD keeps no game state of its own. It also runs the
// failure flow with its extra-life (relife) offer and the revive.
//
// Every operation a button, a delayed call or a level script may reach is registered by name; the
// door operations take the door's object when called by name.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class HintManager;
class DoorManual;
class OpenDoorByKey;
class PlayerController;

class HUD : public eng::Component {
 public:
  eng::Ref<eng::GameObject> lookControl;  // the look pad; level scripts switch it
  eng::Ref<eng::GameObject> Hintbar;
  eng::Ref<eng::GameObject> NeedChanceScreen;  // the extra-life offer panel
  eng::Ref<eng::Image> RelifeFiller;
  eng::Ref<eng::GameObject> WatchVideoBtn, SimpleRelifeBtn;
  eng::Ref<eng::GameObject> LevelObjectiveScreen;
  eng::Ref<eng::GameObject> LevelWinScreen, LevelFailScreen, PauseScreen;
  eng::Ref<eng::GameObject> HUDITems;  // the in-level buttons
  eng::Ref<eng::GameObject> waitingBg;
  eng::Ref<eng::GameObject> joyStick;  // the container of the stick
  eng::Ref<eng::GameObject> player, gloomling;
  eng::Ref<eng::GameObject> ghostIndicatorTutorial, inventoryUseTutorial, hideTutorial, unHideTutorial,
      forwardJoystickTutorial;
  eng::Ref<eng::GameObject> joyStickControl;  // the stick itself
  eng::Ref<eng::GameObject> rateUsPanel;
  eng::Ref<eng::GameObject> hitOverlay;
  eng::Ref<eng::GameObject> doorOpenButton, doorCloseButton;
  // Its parent is the container of the top-bar buttons.
  eng::Ref<eng::GameObject> ShowObjectivebtn;
  eng::Ref<eng::GameObject> HintMod;  // the hint bar and the hint button
  eng::Ref<eng::GameObject> keyUnlockBtn;
  eng::Ref<eng::GameObject> pauseBtn;
  // The hide button (hiding is offered from level 7 on).
  eng::Ref<eng::GameObject> HideBtn;
  // The enemy indicator (shown from level 3 on).
  eng::Ref<eng::GameObject> WitchIndicator;
  eng::Ref<eng::Text> RelifeCounterText;
  // Set once the win screen is up: the chase and the level timer stop failing the player.
  bool isLevelWon = false;
  eng::Ref<HintManager> hintmanager;
  // The door whose open or close button is on offer, and the locked door whose unlock button is.
  eng::Ref<DoorManual> currentDoor;
  eng::Ref<OpenDoorByKey> currDoorLock;
  // Set once the level is won: blocks a second win and any failure.
  bool isLevelCompleted = false;

  static void reflect(eng::TypeBuilder<HUD>& t);
  void onCreate() override;
  void onDestroy() override;
  void onFrame() override;

  // ---- level win and controls ----
  void ShowLevelWin();
  void ShowLevelCompleteAfterDelay();
  void DisablePlayerControls();
  void EnableControls();

  // ---- pause and back key ----
  void OnPausePressed();
  // Opens the pause screen unless a panel that owns the screen is up.
  void GoBack();
  void EnablePauseBtn();

  // ---- joystick and tutorials ----
  void EnableJoyStick();
  void DisableJoyStick();
  void ShowForwardTutorialScreen();
  void HideForwardTutorialScreen();
  void ShowGhostIndicatorTutorial();
  void ShowInventoryTutorial();
  void HideInventoryTutorial();
  void EnableHideTutorialPanel();
  void DisableHideTutorialPanel();
  void EnableUnHideTutorialPanel();
  void DisableUnHideTutorialPanel();

  // ---- doors ----
  void showDoorOpenButton(DoorManual* door);
  void showDoorCloseButton(DoorManual* door);
  void hideDoorButton(DoorManual* door);
  // Both door buttons off; the door stays on offer.
  void CLOSEBUTTONSDEACTIVE();
  void DoorOpenPressed();
  void EnableUnlockKeyBtn(OpenDoorByKey* mKeyDoor);
  void DisableUnlockKeyBtn(OpenDoorByKey* mKeyDoor);
  void UnlockDoorThroughKey();

  // ---- hint module, waiting background, hit overlay, rate panel ----
  void EnableHint();
  void ShowWaitingBg();
  void HideWaitingBg();
  void ShowHitOverlay();
  void HideHitOverlay();
  void RateUsButtonPressed();
  void HideRateUsPanel();
  // The app is quitting in the middle of this level: sends the quit design event.
  void onAppQuit();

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

 private:
  eng::Routine RelifeCountdown();
  void showRelifeCount();
  void hideIndicatorAlert();
  PlayerController* playerController() const;
  static std::string level();

  // The same door operations by name, with the door's object.
  void showDoorOpenButtonOf(eng::GameObject* door);
  void showDoorCloseButtonOf(eng::GameObject* door);
  void hideDoorButtonOf(eng::GameObject* door);
  void EnableUnlockKeyBtnOf(eng::GameObject* keyDoor);
  void DisableUnlockKeyBtnOf(eng::GameObject* keyDoor);
};
