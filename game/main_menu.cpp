/*
 * Switches the menu's screens on and off and turns a level button into the global choice of
 * episode and level that gameplay reads. A level press stores the choice and then shows the
 * waiting screen with that level's text; the storyboard path does the same without choosing a
 * level and asks for the gameplay scene itself. References left empty in the scene are skipped, so
 * a missing popup or text does not stop the rest.
 */
#include "game/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "game/level_progress.h"
#include "game/preference_manager.h"
#include "hints/assistant_text.h"
#include "hud/page_links.h"
#include "hud/store_page.h"

GLOOM_COMPONENT(MainMenu, eng::Component);

void MainMenu::reflect(eng::TypeBuilder<MainMenu>& t) {
  t.field("storyBoard", &MainMenu::storyBoard)
      .field("levelScreen", &MainMenu::levelScreen)
      .field("waitingBG", &MainMenu::waitingBG)
      .field("rateUsPopup", &MainMenu::rateUsPopup)
      .field("privacyPolicyPopup", &MainMenu::privacyPolicyPopup)
      .field("settingPopup", &MainMenu::settingPopup)
      .field("DescriptionText", &MainMenu::DescriptionText)
      .method("OnPlayButtonPressed", &MainMenu::OnPlayButtonPressed)
      .method("LevelBackBtnPressed", &MainMenu::LevelBackBtnPressed)
      .method("BtnPressed", &MainMenu::BtnPressed)
      .method("ContinueStoryBoard", &MainMenu::ContinueStoryBoard)
      .method("LoadingAndDescription", &MainMenu::LoadingAndDescription)
      .method("OpenRateUsPopUp", &MainMenu::OpenRateUsPopUp)
      .method("OpenPrivacyPolicyPopUp", &MainMenu::OpenPrivacyPolicyPopUp)
      .method("OpenSettingPopUp", &MainMenu::OpenSettingPopUp)
      .method("RateUsButtonPressed", &MainMenu::RateUsButtonPressed)
      .method("PrivacyPolicyButtonPressed", &MainMenu::PrivacyPolicyButtonPressed)
      .method("FaceBookButtonPressed", &MainMenu::FaceBookButtonPressed)
      .method("TwitterButtonPressed", &MainMenu::TwitterButtonPressed);
}

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
// Asks about the whole hierarchy, so a screen that is on but sits under an inactive parent counts
// as closed.
bool isActive(const eng::Ref<eng::GameObject>& o) {
  const eng::GameObject* g = o.get();
  return g && g->activeInHierarchy();
}
}  // namespace

void MainMenu::onFirstFrame() {
  Constant::LogDesignEvent("MainMenu");
  Constant::LogProgressionEvent("Main_Menu");
  // A damaged save is said once here; the level buttons read the same sound values quietly.
  LevelProgress::unlockedLevel("MainMenu");
  // The stored level's key is built from CurrEP, so the episode is set to 1 for this read and then
  // put back. The result is dropped; the call is made for its check of the save.
  const int ep = Constant::CurrEP;
  Constant::CurrEP = 1;  // the episode the menu starts
  LevelProgress::currentLevel("MainMenu");
  Constant::CurrEP = ep;
}

// The order decides what back does: the storyboard and the waiting screen swallow it, an open
// level screen closes, and only the bare menu quits.
void MainMenu::onFrame() {
  if (!eng::inputOf(world()).state().backWentDown()) return;
  if (isActive(storyBoard) || isActive(waitingBG)) return;
  if (isActive(levelScreen)) LevelBackBtnPressed();
  else world().requestQuit();
}

void MainMenu::OnPlayButtonPressed() {
  if (PreferenceManager::GetSoundStatus(0) != 1) Constant::LogDesignEvent("MainMenu:PLayButton");
  setActive(levelScreen, true);
  Constant::LogProgressionEvent("Play_Button");
}

void MainMenu::LevelBackBtnPressed() { setActive(levelScreen, false); }

// With level 3 unlocked, button 4 returns silently as locked, while button 0 is logged as a wiring
// error.
void MainMenu::BtnPressed(int index) {
  if (index > LevelProgress::unlockedLevel()) return;
  if (index < 1) {
    eng::log::error("MainMenu.BtnPressed on \"" + gameObject().name() + "\": no level " + std::to_string(index));
    return;
  }
  Constant::LogDesignEvent("MainMenu:LevelScreen:Level" + std::to_string(index));
  // Must come before setCurrentLevel, which picks its key by episode; otherwise the level would be
  // stored under another episode.
  Constant::CurrEP = 1;
  Constant::CurrLevel = index;
  PreferenceManager::setCurrentLevel(index);
  LoadingAndDescription();
}

void MainMenu::ContinueStoryBoard() {
  setActive(storyBoard, false);
  LoadingAndDescription();
  world().loadScene(std::string(Constant::SCENE::GAME_PLAY));
}

// Reads CurrLevel, so the level has to be chosen before this is called. The text is set first, so
// the screen never appears with the previous one.
void MainMenu::LoadingAndDescription() {
  if (eng::Text* t = DescriptionText.get()) t->setText(AssistantText::forLevel(Constant::CurrLevel, "MainMenu"));
  setActive(waitingBG, true);
}

void MainMenu::OpenRateUsPopUp() { setActive(rateUsPopup, true); }
void MainMenu::OpenPrivacyPolicyPopUp() { setActive(privacyPolicyPopup, true); }
void MainMenu::OpenSettingPopUp() { setActive(settingPopup, true); }

void MainMenu::RateUsButtonPressed() {
  StorePage::open();
  Constant::LogDesignEvent("MainMenu:RateUsPressed");
  setActive(rateUsPopup, false);
}

void MainMenu::PrivacyPolicyButtonPressed() {
  Constant::LogDesignEvent("MainMenu:PrivacyPolicyPressed");
  PageLinks::open("privacyPolicy");
  setActive(privacyPolicyPopup, false);
}

void MainMenu::FaceBookButtonPressed() {
  Constant::LogDesignEvent("MainMenu:FacebookPressed");
  PageLinks::open("facebook");
}

void MainMenu::TwitterButtonPressed() {
  Constant::LogDesignEvent("MainMenu:TwitterPressed");
  PageLinks::open("twitter");
}
