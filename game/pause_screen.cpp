/*
 * Freezes and restores the level through the activation of its own object: switching it on
 * silences the sounds and stops time, switching it off always closes the settings and restarts
 * time. The three exits share one duty, to cancel a mute that is still waiting and unmute the
 * collected sources. They differ in what follows: resume restores the HUD, retry reloads the
 * scene, and home waits two seconds before loading the menu.
 */
#include "game/pause_screen.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "hud/subtitles.h"

GLOOM_COMPONENT(PauseScreen, eng::Component);

void PauseScreen::reflect(eng::TypeBuilder<PauseScreen>& t) {
  t.field("newcan", &PauseScreen::newcan)
      .field("hintModule", &PauseScreen::hintModule)
      .field("hudItem", &PauseScreen::hudItem)
      .field("waitBG", &PauseScreen::waitBG)
      .field("joystick", &PauseScreen::joystick)
      .field("BGsound", &PauseScreen::BGsound)
      .field("allAudiosources", &PauseScreen::allAudiosources)
      .field("soundsOffTime", &PauseScreen::soundsOffTime)
      .field("settingsPopup", &PauseScreen::settingsPopup)
      .field("pauseButtons", &PauseScreen::pauseButtons)
      .method("OnResumePressed", &PauseScreen::OnResumePressed)
      .method("OnRetryPressed", &PauseScreen::OnRetryPressed)
      .method("OnHomePressed", &PauseScreen::OnHomePressed)
      .method("SoundsOff", &PauseScreen::SoundsOff)
      .method("SoundOn", &PauseScreen::SoundOn)
      .method("LoadMenu", &PauseScreen::LoadMenu)
      .method("OpenSettings", &PauseScreen::OpenSettings)
      .method("CloseSettings", &PauseScreen::CloseSettings);
}

namespace {
void setVolume(const std::vector<eng::Ref<eng::GameObject>>& objects, float v) {
  for (const auto& o : objects)
    if (eng::GameObject* g = o.get())
      if (auto* s = g->getComponent<eng::SoundSource>()) s->setVolume(v);
}
}  // namespace

void PauseScreen::onActivate() {
  end_screens::setActive(newcan, false);
  // Collected anew at each pause, so sources created since the last one are included and old
  // references do not pile up.
  allAudiosources.clear();
  for (eng::SoundSource* s : world().findObjectsOfType<eng::SoundSource>()) allAudiosources.emplace_back(s);
  // In game time, which stands still from the next line on: the muting waits for the time scale to
  // come back unless the scene asks for it at once (0).
  callLater(&PauseScreen::SoundsOff, soundsOffTime);
  BGsound = end_screens::backgroundSounds(world());
  setVolume(BGsound, 0);
  end_screens::disableDangerSound(world());
  world().setTimeScale(0);
  end_screens::setActive(hudItem, false);
  // A line would wait out the pause on the screen (its time runs in game time) over the buttons.
  if (auto* subtitles = world().findObjectOfType<Subtitles>()) subtitles->Hide();
}

// Runs for resume and retry alike, as both end by deactivating this object.
void PauseScreen::onDeactivate() {
  CloseSettings();  // the popup belongs to the pause: it never outlives it
  world().setTimeScale(1);
  end_screens::setActive(newcan, true);
}

// The hint and HUD objects are looked up by tag, and each one that is missing is skipped, so
// resuming works in a level without them.
void PauseScreen::OnResumePressed() {
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = h->getComponent<HintManager>(); hints)
      end_screens::setActive(hints->instructionBar, true);
  world().setTimeScale(1);
  setVolume(BGsound, 1);
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
    if (auto* hud = h->getComponent<HUD>()) end_screens::setActive(hud->ShowObjectivebtn, true);
  end_screens::setActive(hintModule, true);
  end_screens::setActive(joystick, true);
  end_screens::setActive(hudItem, true);
  // A mute still waiting for game time would silence the level it was meant to pause.
  cancelCalls("SoundsOff");
  SoundOn();
  gameObject().setActive(false);
}

// Time is restarted by the deactivation in the last step, through onDeactivate, so no time scale
// is set here.
void PauseScreen::OnRetryPressed() {
  cancelCalls("SoundsOff");
  SoundOn();
  end_screens::replayThisLevel();
  world().loadScene(std::string(Constant::SCENE::GAME_PLAY));
  gameObject().setActive(false);
}

void PauseScreen::OnHomePressed() {
  // Needed before the delayed LoadMenu below: delayed calls run in game time, and at scale 0 the
  // two seconds would never pass.
  world().setTimeScale(1);
  const HintManager* hints = nullptr;
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT)) hints = h->getComponent<HintManager>();
  // The event reads like "UserLeft:Level3:Instruction:4"; an instruction of -1 means that no hint
  // manager was found.
  Constant::LogDesignEvent("UserLeft:Level" + std::to_string(Constant::CurrLevel) + ":Instruction:" +
                           std::to_string(hints ? hints->instructionIndex : -1));
  end_screens::setActive(waitBG, true);
  cancelCalls("SoundsOff");
  SoundOn();
  callLater(&PauseScreen::LoadMenu, 2);
}

// Works on the list taken when the pause began; SoundOn walks the same list, so both touch the
// same sources.
void PauseScreen::SoundsOff() {
  for (const auto& r : allAudiosources)
    if (eng::SoundSource* s = r.get()) s->setMute(true);
}

void PauseScreen::SoundOn() {
  for (const auto& r : allAudiosources)
    if (eng::SoundSource* s = r.get()) s->setMute(false);
}

void PauseScreen::LoadMenu() { world().loadScene(std::string(Constant::SCENE::MAIN_MENU)); }

void PauseScreen::OpenSettings() {
  for (const auto& b : pauseButtons) end_screens::setActive(b, false);
  end_screens::setActive(settingsPopup, true);
}

// Also called on every deactivation, with the popup open or not. Switching the buttons back on
// there means the next pause starts with them visible.
void PauseScreen::CloseSettings() {
  end_screens::setActive(settingsPopup, false);
  for (const auto& b : pauseButtons) end_screens::setActive(b, true);
}
