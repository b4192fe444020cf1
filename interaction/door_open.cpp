/*
 * Splits the push into a latch and a turn: onContact sets `CanRotate`, and onFrame turns the door
 * for as long as it is set. The lock is tested only at contact, so StartRotation passes it by, and
 * locking a door that is already turning does not stop it.
 */
#include "interaction/door_open.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"

void DoorOpen::reflect(eng::TypeBuilder<DoorOpen>& t) {
  t.field("from", &DoorOpen::from)
      .field("to", &DoorOpen::to)
      .field("RotationAngle", &DoorOpen::RotationAngle)
      .field("speed", &DoorOpen::speed)
      .field("CanRotate", &DoorOpen::CanRotate)
      .field("islocked", &DoorOpen::islocked)
      .method("StartRotation", &DoorOpen::StartRotation);
}

void DoorOpen::onCreate() {
  if (!from) from = eng::Ref<eng::Transform>(transform());
}

void DoorOpen::onContact(const eng::Contact& c) {
  if (!c.other || !c.other->gameObject().compareTag(Constant::TAG::PLAYER)) return;
  eng::log::info("COLLIDED WITH DOOR");
  if (!islocked) CanRotate = true;
}

void DoorOpen::onFrame() {
  if (!CanRotate) return;
  eng::Transform* t = from.get();
  if (!t) return;
  const eng::Quat target = eng::Quat::euler(-90, RotationAngle, 0);
  // The factor grows with game time: at speed 0.001 a frame covers 0.06 of the remaining turn at
  // 60 seconds and 0.3 at 300 seconds, so a door pushed later turns faster.
  t->setRotation(eng::Quat::slerp(t->rotation(), target, world().time().time() * speed));
}

GLOOM_COMPONENT(DoorOpen, eng::Component);
