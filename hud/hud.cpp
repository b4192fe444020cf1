/*
 * Switches the HUD's panels and buttons, stops and restarts the player, and takes a level to its
 * end. A win goes through ShowLevelWin; a failure goes from LevelFailed to showLevelFailPopup,
 * RelifeCountdown and CancelRelife, while relife puts the player back into the level.
 * isLevelCompleted keeps a failure from following a win. Doors and locks put themselves into
 * currentDoor and currDoorLock when they ask for a button, and the button handlers act on what is
 * recorded there.
 */
#include "hud/hud.h"

#include "engine/platform/platform.h"

#include "engine/animation/animator.h"
#include "engine/input/input_system.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "enemy/alert_component.h"
#include "enemy/neighbour_controller.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "game/preference_manager.h"
#include "hints/manage_level3_tutorials.h"
#include "hints/hint_manager.h"
#include "hints/witch_indicator_manager.h"
#include "hud/store_page.h"
#include "interaction/door_manual.h"
#include "interaction/open_door_by_key.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

namespace {
// An empty reference is skipped, so a scene may leave out panels it does not have.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
// Gives null for an empty reference or an object at the top of the tree, so callers check before
// use.
eng::GameObject* parentOf(const eng::Ref<eng::GameObject>& o) {
  eng::GameObject* g = o.get();
  eng::Transform* p = g ? g->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}
}  // namespace

// Methods are reached by these names from outside the class, so a changed string breaks its
// callers. The door and key entries bind the plain names to the variants ending in Of, which take
// the door's object instead of its component.
void HUD::reflect(eng::TypeBuilder<HUD>& t) {
  t.field("lookControl", &HUD::lookControl)
      .field("Hintbar", &HUD::Hintbar)
      .field("NeedChanceScreen", &HUD::NeedChanceScreen)
      .field("RelifeFiller", &HUD::RelifeFiller)
      .field("WatchVideoBtn", &HUD::WatchVideoBtn)
      .field("SimpleRelifeBtn", &HUD::SimpleRelifeBtn)
      .field("LevelObjectiveScreen", &HUD::LevelObjectiveScreen)
      .field("LevelWinScreen", &HUD::LevelWinScreen)
      .field("LevelFailScreen", &HUD::LevelFailScreen)
      .field("PauseScreen", &HUD::PauseScreen)
      .field("HUDITems", &HUD::HUDITems)
      .field("waitingBg", &HUD::waitingBg)
      .field("joyStick", &HUD::joyStick)
      .field("player", &HUD::player)
      .field("gloomling", &HUD::gloomling)
      .field("ghostIndicatorTutorial", &HUD::ghostIndicatorTutorial)
      .field("inventoryUseTutorial", &HUD::inventoryUseTutorial)
      .field("hideTutorial", &HUD::hideTutorial)
      .field("unHideTutorial", &HUD::unHideTutorial)
      .field("forwardJoystickTutorial", &HUD::forwardJoystickTutorial)
      .field("joyStickControl", &HUD::joyStickControl)
      .field("rateUsPanel", &HUD::rateUsPanel)
      .field("hitOverlay", &HUD::hitOverlay)
      .field("doorOpenButton", &HUD::doorOpenButton)
      .field("doorCloseButton", &HUD::doorCloseButton)
      .field("ShowObjectivebtn", &HUD::ShowObjectivebtn)
      .field("HintMod", &HUD::HintMod)
      .field("keyUnlockBtn", &HUD::keyUnlockBtn)
      .field("pauseBtn", &HUD::pauseBtn)
      .field("HideBtn", &HUD::HideBtn)
      .field("WitchIndicator", &HUD::WitchIndicator)
      .field("RelifeCounterText", &HUD::RelifeCounterText)
      .field("isLevelWon", &HUD::isLevelWon)
      .field("hintmanager", &HUD::hintmanager)
      .field("currentDoor", &HUD::currentDoor)
      .field("currDoorLock", &HUD::currDoorLock)
      .field("isLevelCompleted", &HUD::isLevelCompleted)
      .method("ShowLevelWin", &HUD::ShowLevelWin)
      .method("ShowLevelCompleteAfterDelay", &HUD::ShowLevelCompleteAfterDelay)
      .method("DisablePlayerControls", &HUD::DisablePlayerControls)
      .method("EnableControls", &HUD::EnableControls)
      .method("OnPausePressed", &HUD::OnPausePressed)
      .method("GoBack", &HUD::GoBack)
      .method("EnableJoyStick", &HUD::EnableJoyStick)
      .method("DisableJoyStick", &HUD::DisableJoyStick)
      .method("ShowForwardTutorialScreen", &HUD::ShowForwardTutorialScreen)
      .method("HideForwardTutorialScreen", &HUD::HideForwardTutorialScreen)
      .method("ShowGhostIndicatorTutorial", &HUD::ShowGhostIndicatorTutorial)
      .method("ShowInventoryTutorial", &HUD::ShowInventoryTutorial)
      .method("HideInventoryTutorial", &HUD::HideInventoryTutorial)
      .method("EnableHideTutorialPanel", &HUD::EnableHideTutorialPanel)
      .method("DisableHideTutorialPanel", &HUD::DisableHideTutorialPanel)
      .method("EnableUnHideTutorialPanel", &HUD::EnableUnHideTutorialPanel)
      .method("DisableUnHideTutorialPanel", &HUD::DisableUnHideTutorialPanel)
      .method("showDoorOpenButton", &HUD::showDoorOpenButtonOf)
      .method("showDoorCloseButton", &HUD::showDoorCloseButtonOf)
      .method("hideDoorButton", &HUD::hideDoorButtonOf)
      .method("CLOSEBUTTONSDEACTIVE", &HUD::CLOSEBUTTONSDEACTIVE)
      .method("DoorOpenPressed", &HUD::DoorOpenPressed)
      .method("EnableUnlockKeyBtn", &HUD::EnableUnlockKeyBtnOf)
      .method("DisableUnlockKeyBtn", &HUD::DisableUnlockKeyBtnOf)
      .method("UnlockDoorThroughKey", &HUD::UnlockDoorThroughKey)
      .method("EnableHint", &HUD::EnableHint)
      .method("EnablePauseBtn", &HUD::EnablePauseBtn)
      .method("ShowWaitingBg", &HUD::ShowWaitingBg)
      .method("HideWaitingBg", &HUD::HideWaitingBg)
      .method("ShowHitOverlay", &HUD::ShowHitOverlay)
      .method("HideHitOverlay", &HUD::HideHitOverlay)
      .method("RateUsButtonPressed", &HUD::RateUsButtonPressed)
      .method("HideRateUsPanel", &HUD::HideRateUsPanel)
      .method("onAppQuit", &HUD::onAppQuit)
      .method("LevelFailed", &HUD::LevelFailed)
      .method("showLevelFailPopup", &HUD::showLevelFailPopup)
      .method("CancelRelife", &HUD::CancelRelife)
      .method("relife", &HUD::relife)
      .method("ShowRewardedAdForRelife", &HUD::ShowRewardedAdForRelife)
      .method("RelifeOnCrossPromotion", &HUD::RelifeOnCrossPromotion)
      .method("RewardOnAdClosed", &HUD::RewardOnAdClosed)
      .method("CancelRelifeLog", &HUD::CancelRelifeLog);
}

// A level is watched more than touched (hiding, waiting for Gloomling to pass): the screen is held
// awake while the HUD is up, and the system's own sleep setting comes back with the menus.
void HUD::onDestroy() { eng::platform::setSleepTimeout(eng::platform::SleepTimeout::SystemSetting); }

void HUD::onCreate() {
  eng::platform::setSleepTimeout(eng::platform::SleepTimeout::NeverSleep);
  // Quitting in the middle of a level is reported with the instruction the player had reached.
  world().appQuitting().add([this] { onAppQuit(); }, this);
  // Searched by tag only when scene data names no hint manager. It may stay empty, and the event
  // texts then report -1.
  if (!hintmanager)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
      hintmanager = eng::Ref<HintManager>(h->getComponent<HintManager>());
}

// Only the number, without the "Level" that tutorial::level() puts in front; callers add their own
// wording.
std::string HUD::level() { return std::to_string(Constant::CurrLevel); }

// Tries the object set in scene data first and searches the world when it is unset or carries no
// controller. The result can still be null.
PlayerController* HUD::playerController() const {
  if (eng::GameObject* p = player.get())
    if (auto* pc = p->getComponent<PlayerController>()) return pc;
  return world().findObjectOfType<PlayerController>();
}

void HUD::onFrame() {
  if (eng::inputOf(world()).state().backWentDown()) GoBack();
}

// Does nothing once the level is completed, so the win is shown and logged once even when several
// triggers call it. The button's parent is hidden along with the button, and relife is what shows
// that parent again.
void HUD::ShowLevelWin() {
  if (isLevelCompleted) return;
  if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(false);
  setActive(gloomling, false);
  isLevelCompleted = true;
  ShowLevelCompleteAfterDelay();
}

// The win screen comes up in the frame of the call; callers that want a pause call ShowLevelWin by
// name after their delay.
void HUD::ShowLevelCompleteAfterDelay() {
  // Set here too, because this method can be called by name without going through ShowLevelWin; a
  // LevelFailed that comes later then returns at once.
  isLevelCompleted = true;
  isLevelWon = true;
  DisablePlayerControls();
  setActive(ShowObjectivebtn, false);
  setActive(HUDITems, false);
  setActive(HintMod, false);
  // The arrow that guides the player to a hint would otherwise stay up beside the win screen.
  if (auto* pc = playerController()) setActive(pc->origin, false);
  setActive(LevelWinScreen, true);
  Constant::LogProgressionEvent("Level completed" + level());
}

// Stops the player through the controller and switches off the main camera's animator, then hides
// what could be touched. Each part is looked up separately, so a missing one does not keep the
// others from being stopped.
void HUD::DisablePlayerControls() {
  if (auto* pc = playerController()) pc->StopMovementAndRotation();
  if (auto* mover = world().findObjectOfType<Controller3DExample>())
    if (eng::GameObject* cam = mover->mainCamera.get())
      if (auto* bob = cam->getComponent<eng::Animator>()) bob->setEnabled(false);
  setActive(joyStickControl, false);
  setActive(ShowObjectivebtn, false);
  setActive(HUDITems, false);
  setActive(HintMod, false);
}

// Shows the same four HUD parts that DisablePlayerControls hides and has the controller reset its
// speeds. A part whose parent is hidden stays out of sight until the parent is shown as well.
void HUD::EnableControls() {
  if (auto* pc = playerController()) pc->ResetMovementAndRotationSpeeds();
  setActive(joyStickControl, true);
  setActive(ShowObjectivebtn, true);
  setActive(HUDITems, true);
  setActive(HintMod, true);
}

// The indicator's alert image and icon, through the indicator that owns them.
void HUD::hideIndicatorAlert() {
  if (eng::GameObject* ind = WitchIndicator.get())
    if (auto* m = ind->getComponent<WitchIndicatorManager>()) m->HideAlert();
}

// Shakes the camera and puts the overlay up; there is no timer here, so it stays until
// HideHitOverlay or relife takes it down.
void HUD::ShowHitOverlay() {
  if (eng::GameObject* cam = world().findWithTag("MainCamera"))
    eng::tween::shakeRotation(cam->transform(), 1.0f, {3, 3, 3});
  setActive(hitOverlay, true);
}

void HUD::LevelFailed(float delay) {
  // A level already won can no longer be failed, for instance by an enemy that reaches the player
  // late.
  if (isLevelCompleted) return;
  // Level 3 keeps a running count of its failures for the event. If the player had reached the key
  // room, the inventory tutorial is also marked as shown, so that is settled before the next try.
  if (Constant::CurrLevel == 3) {
    const int n = PreferenceManager::AddLevel3Fail();
    Constant::LogDesignEvent("Level3Fail:" + std::to_string(n));
    if (PreferenceManager::GetKeyRoomReachStatus() == 1 && PreferenceManager::GetInventoryTutorialShown() == 0)
      PreferenceManager::SetInventoryTutorialShown(1);
  }
  PreferenceManager::SetLevelFailStatus(Constant::CurrLevel, 1);
  if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(false);
  DisablePlayerControls();
  // The controls go at once, while the pop-up waits for the caller's delay.
  callLater(&HUD::showLevelFailPopup, delay);
}

void HUD::showRelifeCount() {
  if (eng::Text* t = RelifeCounterText.get()) t->setText(std::to_string(PreferenceManager::GetRelifeCounter()));
}

// Logs how far the player had come and then starts the countdown. The hint and instruction numbers
// are -1 when there is no hint manager. The number of lives only decides which events are logged;
// the route to the fail screen is the same for both.
void HUD::showLevelFailPopup() {
  const HintManager* h = hintmanager.get();
  Constant::LogDesignEvent("LevelFail:Level" + level() + ":Hint_" + std::to_string(h ? h->hintIndex : -1) +
                           "_Instruction_" + std::to_string(h ? h->instructionIndex : -1));
  Constant::LogDesignEvent("RevivePopUpShown:Level" + level());
  const int lives = PreferenceManager::GetRelifeCounter();
  Constant::LogDesignEvent(lives <= 0 ? "LevelFail:HasLives:No" : "LevelFail:HasLives:Yes");
  setActive(NeedChanceScreen, false);
  if (lives > 0) Constant::LogDesignEvent("LevelFail:RelifePaid:Shown");
  startRoutine(RelifeCountdown());
  showRelifeCount();
}

// The offer as the flow runs it is over at once: the fail screen follows on the next frame.
eng::Routine HUD::RelifeCountdown() {
  // Traced through: remaining starts at 0, so the first CancelRelife comes after one wait, the
  // filler is set to 0 / 10 = 0, and 0 - 5 is below 0, which calls CancelRelife again and logs the
  // time-up. The second call only repeats the same switches.
  float remaining = 0;
  eng::log::info("Relife Value: " + eng::toText(remaining) + eng::toText(world().timeScale()));
  co_await eng::wait(0);
  CancelRelife();
  co_await eng::wait(0);
  if (eng::Image* f = RelifeFiller.get()) f->setFillAmount(remaining / 10.0f);
  remaining -= 5;
  if (remaining < 0) {
    CancelRelife();
    Constant::LogDesignEvent("LevelFail:RelifePaid:TimeUp");
  }
}

// Ends the offer and shows the fail screen. It only sets states, so calling it twice changes
// nothing further.
void HUD::CancelRelife() {
  setActive(NeedChanceScreen, false);
  if (auto* pc = playerController()) setActive(pc->origin, false);
  setActive(LevelFailScreen, true);
}

// With a life in stock one is spent and the player revived at once. With none there is no revival
// here; level 3 logs an event for it and other levels only the tap.
void HUD::ShowRewardedAdForRelife() {
  Constant::LogDesignEvent("LevelFail:RelifePaid:Tap");
  if (PreferenceManager::GetRelifeCounter() > 0) {
    PreferenceManager::AddRelife(-1);
    Constant::LogDesignEvent("LevelFail:RelifePaid:Tap:Resurrected");
    relife();
  } else if (Constant::CurrLevel == 3) {
    Constant::LogDesignEvent("WatchCPForRevive:Level3");
  }
}

void HUD::RelifeOnCrossPromotion() {
  Constant::LogDesignEvent("ReviveSuccessfullyByCP:Level" + level());
  relife();
}

// Undoes what the failure switched off. The order is: stop the countdown, settle the life, bring
// back the HUD, send the enemy off, straighten the camera, and last give the player back the
// controls.
void HUD::relife() {
  // A countdown still running would call CancelRelife and bring the fail screen up over the
  // revived player.
  stopAllRoutines();
  // The flag is set by RewardOnAdClosed, which has just added a life; that life is taken here and
  // the flag cleared, so it is charged once.
  if (PreferenceManager::GetFreeRelifeUsed() == 1) {
    Constant::LogDesignEvent("LevelFail:RelifeOffer:Used");
    PreferenceManager::AddRelife(-1);
    PreferenceManager::SetFreeRelifeUsed(0);
  }
  if (AlertComponent::hidePlayer)
    if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
      if (auto* hide = m->getComponent<GameManagerScript>()) hide->HidePlayer();
  setActive(hitOverlay, false);
  setActive(NeedChanceScreen, false);
  setActive(HUDITems, true);
  setActive(HintMod, true);
  setActive(ShowObjectivebtn, true);
  // LevelFailed hid the button's parent, and the button switched on above cannot be seen until the
  // parent is back.
  if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(true);
  NeighbourController* chase = world().findObjectOfType<NeighbourController>();
  if (chase) {
    chase->onPlayerEscapeTheRange();
    chase->ResetChildPosition();
  }
  if (auto* mover = world().findObjectOfType<Controller3DExample>()) mover->isActive = true;
  hideIndicatorAlert();
  // The camera and its parent both go back to no rotation, which also removes a tilt left by a
  // shake.
  if (eng::GameObject* cam = world().findWithTag("MainCamera")) {
    if (eng::Transform* rig = cam->transform().parent()) rig->setRotation(eng::Quat());
    cam->transform().setRotation(eng::Quat());
  }
  EnableControls();
  if (chase)
    for (auto& bg : chase->BGsound)
      if (eng::GameObject* o = bg.get()) o->setActive(true);
  for (ManageLevel3Tutorials* t : world().findObjectsOfType<ManageLevel3Tutorials>()) t->Manage();
  Constant::LogDesignEvent("Gameplay:Relife:Success:Level" + level());
}

// Adds the earned life and sets the flag that makes relife take it again. A counter of 2 goes to
// 3, is shown as 3, and ends at 2. The flag has to be set before relife is called, or the life
// would stay in stock.
void HUD::RewardOnAdClosed() {
  PreferenceManager::AddRelife(1);
  showRelifeCount();
  setActive(WatchVideoBtn, false);
  setActive(SimpleRelifeBtn, true);
  Constant::LogDesignEvent("LevelFail:RelifeOffer:Received");
  PreferenceManager::SetFreeRelifeUsed(1);
  Constant::LogDesignEvent("ReviveSuccessfullyByRad:Level" + level());
  relife();
}

// A video closed before its end only leaves a log line and gives no life.
void HUD::CompleteMethod(bool completed, const std::string& advertiser) {
  eng::log::info("Closed rewarded from: " + advertiser + " -> Completed " + eng::toText(completed));
  if (completed) RewardOnAdClosed();
}

void HUD::CancelRelifeLog() { Constant::LogDesignEvent("LevelFail:RelifeOffer:TimesUp:Level" + level()); }

// Stops time until DisableHideTutorialPanel sets it going again, so each call needs its
// counterpart. The first child of the tagged module is switched on together with the hide button,
// since the panel is about using it.
void HUD::EnableHideTutorialPanel() {
  world().setTimeScale(0);
  if (eng::GameObject* m = world().findWithTag("HideModule"))
    if (eng::Transform* first = m->transform().child(0)) first->gameObject().setActive(true);
  setActive(HideBtn, true);
  setActive(hideTutorial, true);
}

// Sets time going before the instruction advances, so the next step starts in a running world.
void HUD::DisableHideTutorialPanel() {
  world().setTimeScale(1);
  setActive(hideTutorial, false);
  setActive(HideBtn, false);
  Constant::LogDesignEvent("Level" + level() + ":HideTutorial:End");
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
}

// Shows the button and the panel without stopping time, unlike EnableHideTutorialPanel.
void HUD::EnableUnHideTutorialPanel() {
  setActive(HideBtn, true);
  setActive(unHideTutorial, true);
}

void HUD::DisableUnHideTutorialPanel() {
  world().setTimeScale(1);
  setActive(unHideTutorial, false);
}

// ---- pause and back key ----

void HUD::OnPausePressed() {
  // Only screens are switched here; this method does not touch the world's time scale.
  setActive(ShowObjectivebtn, false);
  setActive(HUDITems, false);
  setActive(joyStick, false);
  setActive(HintMod, false);
  setActive(PauseScreen, true);
  Constant::LogProgressionEvent("Pause_Menu");
}

void HUD::GoBack() {
  // These panels own the screen while they are up: the back key leaves them to their own buttons.
  for (const eng::Ref<eng::GameObject>* panel :
       {&PauseScreen, &LevelFailScreen, &LevelWinScreen, &rateUsPanel, &NeedChanceScreen, &LevelObjectiveScreen})
    if (const eng::GameObject* g = panel->get(); g && g->activeSelf()) return;
  // Reached only when none of the six panels is switched on. An unset panel counts as closed, and
  // so does one whose own switch is off.
  OnPausePressed();
}

void HUD::EnablePauseBtn() { setActive(pauseBtn, true); }

// ---- joystick and tutorials ----

void HUD::EnableJoyStick() { setActive(joyStickControl, true); }

// Besides hiding the stick it sets the walking speed to 0, so a push still in progress does not
// carry the player on. EnableJoyStick shows the stick but leaves the speed at 0; that has to be
// set elsewhere, as EnableControls does through the controller's reset.
void HUD::DisableJoyStick() {
  setActive(joyStickControl, false);
  Controller3DExample* legs = nullptr;
  if (eng::GameObject* p = player.get()) legs = p->getComponent<Controller3DExample>();
  if (!legs) legs = world().findObjectOfType<Controller3DExample>();
  if (legs) legs->movementSpeed = 0;
}

void HUD::ShowForwardTutorialScreen() { setActive(forwardJoystickTutorial, true); }
void HUD::HideForwardTutorialScreen() { setActive(forwardJoystickTutorial, false); }
void HUD::ShowGhostIndicatorTutorial() { setActive(ghostIndicatorTutorial, true); }

// Holds the player still while the panel is up; HideInventoryTutorial is the counterpart that
// resets the speeds.
void HUD::ShowInventoryTutorial() {
  if (auto* pc = playerController()) pc->StopMovementAndRotation();
  setActive(inventoryUseTutorial, true);
}

void HUD::HideInventoryTutorial() {
  if (auto* pc = playerController()) pc->ResetMovementAndRotationSpeeds();
  setActive(inventoryUseTutorial, false);
}

// ---- doors ----

void HUD::showDoorOpenButton(DoorManual* door) {
  // The latest door to ask takes the button over from any earlier one. One of the two buttons goes
  // on and the other off, so they are not up together.
  currentDoor = eng::Ref<DoorManual>(door);
  setActive(doorOpenButton, true);
  setActive(doorCloseButton, false);
}

void HUD::showDoorCloseButton(DoorManual* door) {
  currentDoor = eng::Ref<DoorManual>(door);
  setActive(doorCloseButton, true);
  setActive(doorOpenButton, false);
}

void HUD::hideDoorButton(DoorManual* door) {
  // Only the door that holds the button may take it away. If the player goes from door A to door B
  // and B has already asked, a late call from A is ignored. In level 1 such a call still hides the
  // close button.
  if (door && door == currentDoor.get()) {
    currentDoor.reset();
    setActive(doorOpenButton, false);
    setActive(doorCloseButton, false);
  } else if (Constant::CurrLevel == 1) {
    setActive(doorCloseButton, false);
  }
}

// Hides the buttons but keeps currentDoor, so the door stays recorded until another one replaces
// it or it withdraws.
void HUD::CLOSEBUTTONSDEACTIVE() {
  setActive(doorOpenButton, false);
  setActive(doorCloseButton, false);
}

void HUD::DoorOpenPressed() {
  DoorManual* door = currentDoor.get();
  if (!door) return;
  // Both buttons go before the door acts, so a button the door asks for during InterActDoor is not
  // hidden again afterwards.
  setActive(doorOpenButton, false);
  setActive(doorCloseButton, false);
  door->InterActDoor();
}

void HUD::EnableUnlockKeyBtn(OpenDoorByKey* mKeyDoor) {
  currDoorLock = eng::Ref<OpenDoorByKey>(mKeyDoor);
  setActive(keyUnlockBtn, true);
}

void HUD::DisableUnlockKeyBtn(OpenDoorByKey* mKeyDoor) {
  // The lock is forgotten only when its own door withdraws it, but the button goes whichever door
  // calls.
  if (mKeyDoor && mKeyDoor == currDoorLock.get()) currDoorLock.reset();
  setActive(keyUnlockBtn, false);
}

void HUD::UnlockDoorThroughKey() {
  // The button goes only when OpenDoor reports success; after a refusal it stays for another try.
  if (OpenDoorByKey* lock = currDoorLock.get(); lock && lock->OpenDoor()) setActive(keyUnlockBtn, false);
}

namespace {
// A door operation called by name names the door's object; one without the component is a fault of
// the scene data or the script, so it is said where.
template <class T>
T* componentOf(eng::GameObject* o, const char* operation) {
  // No object gives null without a message; an object that lacks the component gives null and an
  // error. The message looks up T's registered name, so T has to be a registered component type.
  T* c = o ? o->getComponent<T>() : nullptr;
  if (o && !c)
    eng::log::error(std::string("HUD.") + operation + ": object \"" + o->name() + "\" has no " +
                    eng::TypeRegistry::instance().find(typeid(T))->name);
  return c;
}
}  // namespace

// The text passed along is the name the method is bound to in reflect, so an error shows the name
// the caller used.
void HUD::showDoorOpenButtonOf(eng::GameObject* door) {
  showDoorOpenButton(componentOf<DoorManual>(door, "showDoorOpenButton"));
}
void HUD::showDoorCloseButtonOf(eng::GameObject* door) {
  showDoorCloseButton(componentOf<DoorManual>(door, "showDoorCloseButton"));
}
// When no door component is found, null matches no recorded door, and only the level 1 branch of
// hideDoorButton can still act.
void HUD::hideDoorButtonOf(eng::GameObject* door) { hideDoorButton(componentOf<DoorManual>(door, "hideDoorButton")); }
void HUD::EnableUnlockKeyBtnOf(eng::GameObject* keyDoor) {
  EnableUnlockKeyBtn(componentOf<OpenDoorByKey>(keyDoor, "EnableUnlockKeyBtn"));
}
void HUD::DisableUnlockKeyBtnOf(eng::GameObject* keyDoor) {
  DisableUnlockKeyBtn(componentOf<OpenDoorByKey>(keyDoor, "DisableUnlockKeyBtn"));
}

// ---- hint module, waiting background, hit overlay, rate panel ----

void HUD::EnableHint() { setActive(HintMod, true); }

// The hint module goes off with the background up, and HideWaitingBg does not bring it back;
// EnableHint or EnableControls does.
void HUD::ShowWaitingBg() {
  setActive(HintMod, false);
  setActive(waitingBg, true);
}

void HUD::HideWaitingBg() { setActive(waitingBg, false); }

// The indicator's alert goes with the overlay, since it would otherwise stay up until a later
// reading clears it.
void HUD::HideHitOverlay() {
  setActive(hitOverlay, false);
  hideIndicatorAlert();
}

void HUD::RateUsButtonPressed() {
  setActive(rateUsPanel, false);
  // Recorded on the press, before the store page opens, so it tells that the player went there and
  // not that a rating was left.
  PreferenceManager::setHasRated();
  Constant::LogDesignEvent("Level" + level() + ":RateUsPressed");
  StorePage::open();
}

void HUD::HideRateUsPanel() { setActive(rateUsPanel, false); }

// Called from the quit handler added in onCreate, and also bound by name. The instruction is -1
// when there is no hint manager.
void HUD::onAppQuit() {
  const HintManager* h = hintmanager.get();
  Constant::LogDesignEvent("Quit:Level" + level() + ":Instruction:" + std::to_string(h ? h->instructionIndex : -1));
}


GLOOM_COMPONENT(HUD, eng::Component);
