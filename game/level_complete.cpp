/*
 * Records a win and quiets the level as the screen comes up, then loads the scene the player's
 * button asks for. onActivate does the saving and starts the overlay fade as a routine, while the
 * buttons only prepare the scene and leave the load to callLater.
 */
#include "game/level_complete.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/constant.h"
#include "game/end_screens.h"
#include "game/level_progress.h"
#include "game/preference_manager.h"
#include "hud/hud.h"

GLOOM_COMPONENT(LevelComplete, eng::Component);

void LevelComplete::reflect(eng::TypeBuilder<LevelComplete>& t) {
  t.field("BtnsWithnext", &LevelComplete::BtnsWithnext)
      .field("BtnsWithoutNext", &LevelComplete::BtnsWithoutNext)
      .field("waitHome", &LevelComplete::waitHome)
      .field("BGsound", &LevelComplete::BGsound)
      .field("Head", &LevelComplete::Head)
      .field("Overlay", &LevelComplete::Overlay)
      .method("OnNextPressed", &LevelComplete::OnNextPressed)
      .method("OnRetryPressed", &LevelComplete::OnRetryPressed)
      .method("OnHomePressed", &LevelComplete::OnHomePressed)
      .method("LoadGamePlay", &LevelComplete::LoadGamePlay)
      .method("LoadMenu", &LevelComplete::LoadMenu);
}

void LevelComplete::onActivate() {
  // At level 15 the two rows are swapped; at other levels they keep the state they already had.
  if (Constant::CurrLevel == kLastLevel) {
    end_screens::setActive(BtnsWithnext, false);
    end_screens::setActive(BtnsWithoutNext, true);
  }
  // The list is kept in the member so that Next and Retry can switch the same objects on again.
  BGsound = end_screens::backgroundSounds(world());
  end_screens::disableDangerSound(world());
  end_screens::setActive(BGsound, false);
  if (eng::GameObject* enemy = world().findWithTag(Constant::TAG::ENEMY))
    if (auto* voice = enemy->getComponent<eng::SoundSource>()) voice->setVolume(0);

  // A damaged "LevelLocked" counts as level 1 here (it is said on the log); the write below mends it.
  Constant::levelValue = LevelProgress::unlockedLevel("LevelComplete");
  // With 5 unlocked, winning 5 stores 6, while winning 3 again leaves the 5. Once 16 is stored,
  // another win of level 15 leaves it there, within what LevelProgress accepts.
  if (Constant::CurrLevel >= Constant::levelValue) PreferenceManager::setLevelLockingIndex(Constant::levelValue + 1);
  // Written on replays too: winning 3 with 9 unlocked makes 4 the current level.
  PreferenceManager::setCurrentLevel(Constant::CurrLevel + 1);

  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
    if (auto* hud = h->getComponent<HUD>()) hud->DisablePlayerControls();
  end_screens::setActive(Head, false);
  startRoutine(end_screens::fadeOverlayThenShow(Overlay, Head));
}

void LevelComplete::onDeactivate() { end_screens::clearOverlay(Overlay); }

void LevelComplete::OnNextPressed() {
  end_screens::setActive(BGsound, true);
  world().setTimeScale(1);
  callLater(&LevelComplete::LoadGamePlay, 0);
}

void LevelComplete::OnRetryPressed() {
  end_screens::setActive(BGsound, true);
  end_screens::replayThisLevel();
  callLater(&LevelComplete::LoadGamePlay, 0);
}

void LevelComplete::OnHomePressed() {
  // The waiting picture goes up at once, two seconds before the load is asked for.
  end_screens::setActive(waitHome, true);
  callLater(&LevelComplete::LoadMenu, 2);
}

void LevelComplete::LoadGamePlay() {
  gameObject().setActive(false);
  world().loadScene(std::string(Constant::SCENE::GAME_PLAY));
}

void LevelComplete::LoadMenu() { world().loadScene(std::string(Constant::SCENE::MAIN_MENU)); }
