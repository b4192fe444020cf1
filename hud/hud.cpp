#include "hud/hud.h"

#include "engine/animation/animator.h"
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
#include "engine/prefs/preference_store.h"
#include "hints/hint_manager.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
eng::GameObject* parentOf(const eng::Ref<eng::GameObject>& o) {
  eng::GameObject* g = o.get();
  eng::Transform* p = g ? g->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}
constexpr const char* kRelifeCounter = "RelifeCounter";
constexpr const char* kFreeRelifeUsed = "FreeRelifeUsed";
}  // namespace

void HUD::reflect(eng::TypeBuilder<HUD>& t) {
  t.field("HideBtn", &HUD::HideBtn)
      .field("WitchIndicator", &HUD::WitchIndicator)
      .field("NeedChanceScreen", &HUD::NeedChanceScreen)
      .field("RelifeFiller", &HUD::RelifeFiller)
      .field("WatchVideoBtn", &HUD::WatchVideoBtn)
      .field("SimpleRelifeBtn", &HUD::SimpleRelifeBtn)
      .field("RelifeCounterText", &HUD::RelifeCounterText)
      .field("LevelFailScreen", &HUD::LevelFailScreen)
      .field("LevelWinScreen", &HUD::LevelWinScreen)
      .field("hitOverlay", &HUD::hitOverlay)
      .field("HUDITems", &HUD::HUDITems)
      .field("HintMod", &HUD::HintMod)
      .field("ShowObjectivebtn", &HUD::ShowObjectivebtn)
      .field("joyStick", &HUD::joyStick)
      .field("joyStickControl", &HUD::joyStickControl)
      .field("player", &HUD::player)
      .field("gloomling", &HUD::gloomling)
      .field("hideTutorial", &HUD::hideTutorial)
      .field("unHideTutorial", &HUD::unHideTutorial)
      .field("hintmanager", &HUD::hintmanager)
      .field("isLevelWon", &HUD::isLevelWon)
      .field("isLevelCompleted", &HUD::isLevelCompleted)
      .method("ShowLevelWin", &HUD::ShowLevelWin)
      .method("DisablePlayerControls", &HUD::DisablePlayerControls)
      .method("EnableControls", &HUD::EnableControls)
      .method("ShowHitOverlay", &HUD::ShowHitOverlay)
      .method("LevelFailed", &HUD::LevelFailed)
      .method("showLevelFailPopup", &HUD::showLevelFailPopup)
      .method("CancelRelife", &HUD::CancelRelife)
      .method("relife", &HUD::relife)
      .method("ShowRewardedAdForRelife", &HUD::ShowRewardedAdForRelife)
      .method("RelifeOnCrossPromotion", &HUD::RelifeOnCrossPromotion)
      .method("RewardOnAdClosed", &HUD::RewardOnAdClosed)
      .method("CancelRelifeLog", &HUD::CancelRelifeLog)
      .method("EnableHideTutorialPanel", &HUD::EnableHideTutorialPanel)
      .method("DisableHideTutorialPanel", &HUD::DisableHideTutorialPanel)
      .method("EnableUnHideTutorialPanel", &HUD::EnableUnHideTutorialPanel)
      .method("DisableUnHideTutorialPanel", &HUD::DisableUnHideTutorialPanel);
}

void HUD::onCreate() {
  if (!hintmanager)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
      hintmanager = eng::Ref<HintManager>(h->getComponent<HintManager>());
}

std::string HUD::level() { return std::to_string(Constant::CurrLevel); }

void HUD::ShowLevelWin() {
  if (isLevelCompleted) return;
  if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(false);
  setActive(gloomling, false);
  isLevelCompleted = true;
  isLevelWon = true;
  DisablePlayerControls();
  setActive(ShowObjectivebtn, false);
  setActive(HUDITems, false);
  setActive(HintMod, false);
  if (auto* pc = world().findObjectOfType<PlayerController>()) setActive(pc->origin, false);
  setActive(LevelWinScreen, true);
  Constant::LogProgressionEvent("Level completed" + level());
}

void HUD::DisablePlayerControls() {
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->StopMovementAndRotation();
  if (auto* mover = world().findObjectOfType<Controller3DExample>())
    if (eng::GameObject* cam = mover->mainCamera.get())
      if (auto* bob = cam->getComponent<eng::Animator>()) bob->setEnabled(false);
  setActive(joyStickControl, false);
  setActive(ShowObjectivebtn, false);
  setActive(HUDITems, false);
  setActive(HintMod, false);
}

void HUD::EnableControls() {
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->ResetMovementAndRotationSpeeds();
  setActive(joyStickControl, true);
  setActive(ShowObjectivebtn, true);
  setActive(HUDITems, true);
  setActive(HintMod, true);
}

void HUD::ShowHitOverlay() {
  if (eng::GameObject* cam = world().findWithTag("MainCamera"))
    eng::tween::shakeRotation(cam->transform(), 1.0f, {3, 3, 3});
  setActive(hitOverlay, true);
}

void HUD::LevelFailed(float delay) {
  if (isLevelCompleted) return;
  eng::PreferenceStore& store = eng::prefs();
  if (Constant::CurrLevel == 3) {
    const int n = store.getInt("Level3FailCounter", 0) + 1;
    store.setInt("Level3FailCounter", n, true);
    Constant::LogDesignEvent("Level3Fail:" + std::to_string(n));
    if (store.getInt("KeyroomReach", 0) == 1 && store.getInt("InventoryTutorial", 0) == 0)
      store.setInt("InventoryTutorial", 1, true);
  }
  store.setInt("LevelFailed" + level(), 1, true);
    if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(false);
  DisablePlayerControls();
  callLater("showLevelFailPopup", delay);
}

void HUD::showRelifeCount() {
  if (eng::Text* t = RelifeCounterText.get()) t->setText(std::to_string(eng::prefs().getInt(kRelifeCounter, 0)));
}

void HUD::showLevelFailPopup() {
  const HintManager* h = hintmanager.get();
  Constant::LogDesignEvent("LevelFail:Level" + level() + ":Hint_" + std::to_string(h ? h->hintIndex : -1) +
                           "_Instruction_" + std::to_string(h ? h->instructionIndex : -1));
  Constant::LogDesignEvent("RevivePopUpShown:Level" + level());
  const int lives = eng::prefs().getInt(kRelifeCounter, 0);
  Constant::LogDesignEvent(lives <= 0 ? "LevelFail:HasLives:No" : "LevelFail:HasLives:Yes");
  setActive(NeedChanceScreen, false);
  if (lives > 0) Constant::LogDesignEvent("LevelFail:RelifePaid:Shown");
  startRoutine(RelifeCountdown());
  showRelifeCount();
}

// The offer as the flow runs it is over at once: the fail screen follows on the next frame.
eng::Routine HUD::RelifeCountdown() {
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

void HUD::CancelRelife() {
  setActive(NeedChanceScreen, false);
  if (auto* pc = world().findObjectOfType<PlayerController>()) setActive(pc->origin, false);
  setActive(LevelFailScreen, true);
}

void HUD::ShowRewardedAdForRelife() {
  Constant::LogDesignEvent("LevelFail:RelifePaid:Tap");
  eng::PreferenceStore& store = eng::prefs();
  const int lives = store.getInt(kRelifeCounter, 0);
  if (lives > 0) {
    store.setInt(kRelifeCounter, lives - 1, true);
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

void HUD::relife() {
  stopAllRoutines();
  eng::PreferenceStore& store = eng::prefs();
  if (store.getInt(kFreeRelifeUsed, 0) == 1) {
    Constant::LogDesignEvent("LevelFail:RelifeOffer:Used");
    store.setInt(kRelifeCounter, store.getInt(kRelifeCounter, 0) - 1, true);
    store.setInt(kFreeRelifeUsed, 0, true);
      }
  if (AlertComponent::hidePlayer)
    if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
      if (auto* hide = m->getComponent<GameManagerScript>()) hide->HidePlayer();
  setActive(hitOverlay, false);
  setActive(NeedChanceScreen, false);
  setActive(HUDITems, true);
  setActive(HintMod, true);
  setActive(ShowObjectivebtn, true);
  if (eng::GameObject* top = parentOf(ShowObjectivebtn)) top->setActive(true);
  NeighbourController* chase = world().findObjectOfType<NeighbourController>();
  if (chase) {
    chase->onPlayerEscapeTheRange();
    chase->ResetChildPosition();
  }
  if (auto* mover = world().findObjectOfType<Controller3DExample>()) mover->isActive = true;
  if (eng::GameObject* ind = WitchIndicator.get()) {
    // The indicator's alert image and icon; its own component comes with the guidance indicators.
    if (eng::Transform* img = ind->transform().find("AlertImage")) img->gameObject().setActive(false);
    if (eng::Transform* icon = ind->transform().find("AlertIcon")) icon->gameObject().setActive(false);
  }
  if (eng::GameObject* cam = world().findWithTag("MainCamera")) {
    if (eng::Transform* rig = cam->transform().parent()) rig->setRotation(eng::Quat());
    cam->transform().setRotation(eng::Quat());
  }
  EnableControls();
  if (chase)
    for (auto& bg : chase->BGsound)
      if (eng::GameObject* o = bg.get()) o->setActive(true);
  for (eng::GameObject* o : world().allObjects())
    for (const auto& c : o->components())
      if (o->activeInHierarchy() && c->typeName() == "ManageLevel3Tutorials") c->call("Manage");
  Constant::LogDesignEvent("Gameplay:Relife:Success:Level" + level());
}

void HUD::RewardOnAdClosed() {
  eng::PreferenceStore& store = eng::prefs();
  store.setInt(kRelifeCounter, store.getInt(kRelifeCounter, 0) + 1, true);
    showRelifeCount();
  setActive(WatchVideoBtn, false);
  setActive(SimpleRelifeBtn, true);
  Constant::LogDesignEvent("LevelFail:RelifeOffer:Received");
  store.setInt(kFreeRelifeUsed, 1, true);
    Constant::LogDesignEvent("ReviveSuccessfullyByRad:Level" + level());
  relife();
}

void HUD::CompleteMethod(bool completed, const std::string& advertiser) {
  eng::log::info("Closed rewarded from: " + advertiser + " -> Completed " + eng::toText(completed));
  if (completed) RewardOnAdClosed();
}

void HUD::CancelRelifeLog() { Constant::LogDesignEvent("LevelFail:RelifeOffer:TimesUp:Level" + level()); }

void HUD::EnableHideTutorialPanel() {
  world().setTimeScale(0);
  if (eng::GameObject* m = world().findWithTag("HideModule"))
    if (eng::Transform* first = m->transform().child(0)) first->gameObject().setActive(true);
  setActive(HideBtn, true);
  setActive(hideTutorial, true);
}

void HUD::DisableHideTutorialPanel() {
  world().setTimeScale(1);
  setActive(hideTutorial, false);
  setActive(HideBtn, false);
  Constant::LogDesignEvent("Level" + level() + ":HideTutorial:End");
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
}

void HUD::EnableUnHideTutorialPanel() {
  setActive(HideBtn, true);
  setActive(unHideTutorial, true);
}

void HUD::DisableUnHideTutorialPanel() {
  world().setTimeScale(1);
  setActive(unHideTutorial, false);
}

GLOOM_COMPONENT(HUD, eng::Component);
