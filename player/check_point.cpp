/*
 * On the player's entry, asks the HUD for the win at once and leaves flashCam to a timer.
 */
#include "player/check_point.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/constant.h"
#include "hud/hud.h"

void CheckPoint::reflect(eng::TypeBuilder<CheckPoint>& t) {
  t.field("flashCam", &CheckPoint::flashCam).method("EnableCam", &CheckPoint::EnableCam);
}

void CheckPoint::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // With its box off, the volume cannot be entered through it again, which keeps the win from
  // being shown twice.
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  if (flashCam) callLater(&CheckPoint::EnableCam, 1.0f);
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
    if (auto* hud = h->getComponent<HUD>()) hud->ShowLevelWin();
}

void CheckPoint::EnableCam() {
  // Looked up afresh, since the object may have gone during the delay.
  if (eng::GameObject* c = flashCam.get()) c->setActive(true);
}

GLOOM_COMPONENT(CheckPoint, eng::Component);
