/*
 * Looks the door up by name on creation unless the field is already set, then starts its turn when
 * a collider tagged as the player enters.
 */
#include "interaction/locker_door.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void LockerDoor::onCreate() {
  if (!lockerDoor) lockerDoor = eng::Ref<eng::GameObject>(world().find("LockerDoor"));
}

void LockerDoor::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  eng::GameObject* d = lockerDoor.get();
  if (!d) return;
  // Only the y angle gets a new, absolute target, so entering again aims at the same pose instead
  // of turning further.
  const eng::Vec3 e = d->transform().eulerAngles();
  eng::tween::rotateTo(d->transform(), {e.x, -90, e.z}, 2.0f).ease(eng::Ease::Linear);
}

GLOOM_COMPONENT(LockerDoor, eng::Component);
