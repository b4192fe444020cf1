/*
 * Quiets the level and fades in the failure screen on activation, then loads a scene after a
 * button press. The buttons schedule their work through callLater, so the screen stays up for a
 * moment before the scene changes. Unlike LevelComplete, onActivate here stores no progress.
 */
#include "game/level_fail.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/constant.h"
#include "game/end_screens.h"
#include "game/sound_manager.h"

GLOOM_COMPONENT(LevelFail, eng::Component);

void LevelFail::reflect(eng::TypeBuilder<LevelFail>& t) {
  t.field("waitHome", &LevelFail::waitHome)
      .field("BGsound", &LevelFail::BGsound)
      .field("Head", &LevelFail::Head)
      .field("Overlay", &LevelFail::Overlay)
      .method("OnRetryPressed", &LevelFail::OnRetryPressed)
      .method("OnHomePressed", &LevelFail::OnHomePressed)
      .method("LoadGameScene", &LevelFail::LoadGameScene)
      .method("MenuWaitBg", &LevelFail::MenuWaitBg)
      .method("LoadMenu", &LevelFail::LoadMenu)
      .method("LoadGamePlay", &LevelFail::LoadGamePlay)
      .method("Blocky", &LevelFail::Blocky)
      .method("LoadScientistGamePlay", &LevelFail::LoadScientistGamePlay);
}

void LevelFail::onActivate() {
  // The list has to be filled before the next line, which switches off exactly what was collected.
  BGsound = end_screens::backgroundSounds(world());
  end_screens::setActive(BGsound, false);
  end_screens::disableDangerSound(world());
  end_screens::setActive(Head, false);
  startRoutine(end_screens::fadeOverlayThenShow(Overlay, Head));
}

void LevelFail::onDeactivate() { end_screens::clearOverlay(Overlay); }

void LevelFail::OnRetryPressed() {
  end_screens::replayThisLevel();
  // The sound manager or its source may be absent; the retry is scheduled either way. The source
  // is unmuted at the press, half a second before the load.
  if (auto* sm = world().findObjectOfType<SoundManager>())
    if (auto* s = sm->gameObject().getComponent<eng::SoundSource>()) s->setMute(false);
  callLater(&LevelFail::LoadGameScene, 0.5f);
}

void LevelFail::OnHomePressed() {
  // Both delays count from the press: the waiting picture comes up at 0.5 seconds and the menu
  // load follows at 2, about 1.5 seconds later.
  callLater(&LevelFail::MenuWaitBg, 0.5f);
  callLater(&LevelFail::LoadMenu, 2);
}

void LevelFail::LoadGameScene() {
  world().loadScene(std::string(Constant::SCENE::GAME_PLAY));
  gameObject().setActive(false);
}

void LevelFail::MenuWaitBg() { end_screens::setActive(waitHome, true); }
void LevelFail::LoadMenu() { world().loadScene(std::string(Constant::SCENE::MAIN_MENU)); }
void LevelFail::LoadGamePlay() { world().loadScene(std::string(Constant::SCENE::GAME_PLAY)); }
void LevelFail::Blocky() { LoadGamePlay(); }
void LevelFail::LoadScientistGamePlay() { world().loadScene(std::string(Constant::SCENE::GAME_PLAY_SCIENTIST)); }
