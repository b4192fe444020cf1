/*
 * Watches for the player with a trigger volume and confirms the sighting with a ray before raising
 * the alert. onTriggerEnter stores the target and starts locateTarget, which tests canSeePlayer at
 * intervals; onTriggerLeave clears both the flag and the target, which ends that routine. The flag
 * targetInLineOFSight keeps the check going and does not mean that the player has been seen.
 */
#include "enemy/line_of_sight.h"

#include "enemy/alert_component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void LineOfSight::reflect(eng::TypeBuilder<LineOfSight>& t) {
  t.field("isMom", &LineOfSight::isMom)
      .field("isDad", &LineOfSight::isDad)
      .field("isUncle", &LineOfSight::isUncle)
      .field("pointForRaycast", &LineOfSight::pointForRaycast)
      .field("alertComp", &LineOfSight::alertComp)
      .field("targetInLineOFSight", &LineOfSight::targetInLineOFSight);
}

void LineOfSight::onActivate() {
  const int enemies = eng::PhysicsSettings::instance().layerOf("Enemy");
  // A negative number means there is no such layer, and shifting by it would be undefined.
  if (enemies < 0) return;
  for (eng::Collider* c : gameObject().getComponents<eng::Collider>())
    if (c->isTrigger) c->pairLayers &= ~(eng::LayerMask{1} << enemies);
}

void LineOfSight::onFirstFrame() {
  eng::log::info(gameObject().name());
  playercam = eng::Ref<eng::GameObject>(world().findWithTag("MomHead"));
}

void LineOfSight::onTriggerEnter(eng::Component& other) {
  eng::GameObject& o = other.gameObject();
  if (!o.compareTag(Constant::TAG::PLAYER)) return;
  eng::log::info("Line_OF_Sight:tag : " + o.tag() + " - Name  " + o.name() + "---- " + "Player");
  targetInLineOFSight = true;
  _target = eng::Ref<eng::GameObject>(o);
  startRoutine(locateTarget());
}

void LineOfSight::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  targetInLineOFSight = false;
  _target = {};
}

eng::Routine LineOfSight::locateTarget() {
  while (targetInLineOFSight) {
    co_await eng::wait(kSightInterval);
    // After a leave during the wait the target is empty, so this test fails and the loop condition
    // ends the routine.
    if (!canSeePlayer(_target.get())) continue;
    if (isMom) {
      eng::GameObject* cam = world().findWithTag(Constant::TAG::PLAYER_CAM);
      eng::GameObject* eye = world().findWithTag("MainCamera");
      eng::GameObject* head = world().findWithTag("MomHead");
      if (cam && eye && head) {
        // Runs from the main camera to the head, so the tween turns the player camera to face it.
        const eng::Vec3 d = head->transform().position() - eye->transform().position();
        eng::tween::rotateTo(cam->transform(), eng::Quat::lookRotation(d).eulerAngles(), 0.5f);
      }
    }
    // Ends the loop after one alert; the next check starts with another onTriggerEnter.
    targetInLineOFSight = false;
    if (AlertComponent* a = alertComp.get()) a->Alert(_target.get());
  }
}

bool LineOfSight::canSeePlayer(eng::GameObject* target) {
  if (!target) return false;
  const eng::GameObject* eye = pointForRaycast.get();
  const eng::Vec3 origin = eye ? eye->transform().position() : transform().position();
  const eng::Vec3 aim = target->transform().position() + eng::Vec3{0, 1.0f, 0};
  // Built once, on the first call. With "house" in the mask, anything on that layer in between is
  // hit first and hides the player.
  static const eng::LayerMask mask = eng::PhysicsSettings::instance().mask({"house", "Player"});
  // Cleared first, so that an early return leaves no result of a former test behind.
  hit = {};
  if (AlertComponent::hidePlayer) return false;
  // Standing close, the eye point lies inside the player's body, and a ray skips the collider it
  // starts in: a player that close is plainly seen.
  for (eng::Collider* c : target->getComponents<eng::Collider>())
    if (!c->isTrigger && c->registered() && c->containsPoint(origin)) {
      hit.collider = c;
      hit.object = target;
      hit.point = origin;
      hit.distance = 0;
      return true;
    }
  if (!eng::PhysicsSystem::of(world()).raycast(origin, aim - origin, kRayLength, &hit, mask)) return false;
  return hit.object && hit.object->compareTag(Constant::TAG::PLAYER) && !AlertComponent::hidePlayer;
}

GLOOM_COMPONENT(LineOfSight, eng::Component);
