#include "enemy/distract_way_point.h"

#include "enemy/enemy_animation_controller.h"
#include "enemy/way_point_movement.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

const eng::Vec3 DistractWayPoint::kSpentPlace{0, -1000, 0};

void DistractWayPoint::reflect(eng::TypeBuilder<DistractWayPoint>& t) {
  t.method("DisableDistract", &DistractWayPoint::DisableDistract)
      .method("ColliderEnable", &DistractWayPoint::ColliderEnable);
}

void DistractWayPoint::setVolume(bool on) {
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(on);
}

void DistractWayPoint::onTriggerEnter(eng::Component& other) {
  eng::GameObject& enemyObject = other.gameObject();
  if (!enemyObject.compareTag(Constant::TAG::ENEMY)) return;
  eng::log::info(enemyObject.name());
  setVolume(false);
  auto* patrol = enemyObject.getComponent<WayPointMovement>();
  if (patrol)
    if (eng::NavAgent* agent = patrol->NavAgent.get()) agent->speed = 0;
  if (auto* anim = enemyObject.getComponent<EnemyAnimationController>()) anim->ChnageAnimationState(animationToPlay);
  if (patrol) patrol->redowayPointsMovement(waitTime);
  enemyObject.transform().setEulerAngles(transform().eulerAngles());
  // The flag goes a second before the pose ends, so the pose's wait moves Gloomling on; a wait
  // shorter than that clears it on the next frame.
  callLater("DisableDistract", waitTime - 1.0f);
  // Out of reach, so it cannot be met again where it stood; the world origin would do that only in a
  // house whose origin nobody walks through (ours is the hall doorway), so it goes below the floor.
  transform().setPosition(kSpentPlace);
  callLater("ColliderEnable", waitTime + 10.0f);
  if (shouldUpdateHint)
    if (auto* hm = world().findObjectOfType<HintManager>()) hm->UpdateInstruction();
}

void DistractWayPoint::DisableDistract() {
  if (auto* patrol = world().findObjectOfType<WayPointMovement>()) patrol->isDistracted = false;
}

void DistractWayPoint::ColliderEnable() { setVolume(true); }

GLOOM_COMPONENT(DistractWayPoint, WayPoint);
