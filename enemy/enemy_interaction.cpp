/*
 * Points the patrol at this spot on activation and answers the patroller's arrival through the
 * trigger. onActivate hands the WayPoint on this same object to the WayPointMovement on the object
 * tagged ENEMY. onTriggerEnter then leads to the virtual OnInteraction, from which a subclass can
 * call winAfter.
 */
#include "enemy/enemy_interaction.h"

#include "enemy/distract_target.h"
#include "enemy/scene_lookup.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/sound_manager.h"
#include "hud/hud.h"

void EnemyInteraction::reflect(eng::TypeBuilder<EnemyInteraction>& t) {
  t.field("disableRedirection", &EnemyInteraction::disableRedirection)
      .field("reactionCam", &EnemyInteraction::reactionCam)
      .method("OnInteraction", &EnemyInteraction::OnInteraction);
}

void EnemyInteraction::onCreate() {
  if (!soundMgr) soundMgr = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
}

void EnemyInteraction::onActivate() {
  if (disableRedirection) return;
  WayPoint* spot = getComponent<WayPoint>();
  if (!spot) {
    enemy::reportUnusable(*this, "the prank spot has no WayPoint; Gloomling is not sent here");
    return;
  }
  eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY);
  // A scene with no tagged enemy, or one without WayPointMovement, is passed over without a
  // report.
  if (auto* patrol = e ? e->getComponent<WayPointMovement>() : nullptr) patrol->RedirectPath(spot);
}

void EnemyInteraction::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  // The camera is optional: the reaction runs without it, and where there is one it is switched on
  // before OnInteraction starts.
  if (eng::GameObject* cam = reactionCam.get()) cam->setActive(true);
  OnInteraction();
}

void EnemyInteraction::winAfter(float delay) {
  if (HUD* hud = enemy::onTagged<HUD>(world(), Constant::TAG::HUD)) hud->callLater("ShowLevelWin", delay);
  else enemy::reportUnusable(*this, "no HUD to show the level win");
}

GLOOM_COMPONENT(EnemyInteraction, eng::Component);
