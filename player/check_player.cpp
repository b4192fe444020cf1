/*
 * Tracks the player camera's entry and exit in IsPlayer, and on entry has the HUD show the win if
 * burger is inactive.
 */
#include "player/check_player.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"

void CheckPlayer::reflect(eng::TypeBuilder<CheckPlayer>& t) {
  t.field("IsPlayer", &CheckPlayer::IsPlayer).field("burger", &CheckPlayer::burger);
}

void CheckPlayer::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  IsPlayer = true;
  const eng::GameObject* b = burger.get();
  // A null burger does not count as taken. The test is made on entry alone, so taking it while
  // inside needs a new entry.
  if (b && !b->activeSelf())
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
      if (auto* hud = h->getComponent<HUD>()) hud->ShowLevelWin();
}

void CheckPlayer::onTriggerLeave(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) IsPlayer = false;
}

GLOOM_COMPONENT(CheckPlayer, eng::Component);
