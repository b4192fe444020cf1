/*
 * Small level parts that work independently of one another: a trigger, an activation or a method
 * call switches an object, a collider or a door's flag. OpenDoorManually and DisableDoor are not
 * placed on the door itself; they look for the DoorManual on whatever enters their volume.
 * EnableDoor and SecretDoorEnable depend on the current level number instead.
 */
#include "interaction/door_small_parts.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "interaction/door_manual.h"

void OpenDoorManually::reflect(eng::TypeBuilder<OpenDoorManually>&) {}

void OpenDoorManually::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("H-DDoor3")) return;
  DoorManual* d = other.gameObject().getComponent<DoorManual>();
  if (!d) return;
  d->OpenDoorManually();
  // Switched off after the first door, so this volume does not go on to swing another. A tagged
  // object without a DoorManual returns earlier and leaves it armed.
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(false);
}

void DisableDoor::reflect(eng::TypeBuilder<DisableDoor>& t) { t.field("Hud", &DisableDoor::Hud); }

void DisableDoor::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("KeyUnlockDoor")) return;
  // Sets the flag alone: the player gets no buttons on later entries, but a door already standing
  // open is not swung shut.
  if (DoorManual* d = other.gameObject().getComponent<DoorManual>()) d->isClosedDoor = true;
}

void CallbackDoor::reflect(eng::TypeBuilder<CallbackDoor>& t) {
  t.method("enableDoorCollider", &CallbackDoor::enableDoorCollider);
}

void CallbackDoor::enableDoorCollider() {
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(true);
}

void EnableDoor::reflect(eng::TypeBuilder<EnableDoor>& t) { t.field("Hand", &EnableDoor::Hand); }

// Tested at each activation, so in level 0 the hand is switched on again whenever this object is.
void EnableDoor::onActivate() {
  if (Constant::CurrLevel != 0) return;
  if (eng::GameObject* h = Hand.get()) h->setActive(true);
}

void EnableLock::reflect(eng::TypeBuilder<EnableLock>& t) { t.field("Lock", &EnableLock::Lock); }

void EnableLock::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::GameObject* l = Lock.get()) l->setActive(true);
}

void LockDoor::reflect(eng::TypeBuilder<LockDoor>& t) {
  t.field("Scene", &LockDoor::Scene).method("StartCutScene", &LockDoor::StartCutScene);
}

void LockDoor::StartCutScene() {
  if (eng::GameObject* s = Scene.get()) s->setActive(true);
}

void SecretDoor::reflect(eng::TypeBuilder<SecretDoor>&) {}

void SecretDoor::onTriggerEnter(eng::Component& other) {
  // The pair is matched by name, not tag: both objects must carry the same name, and renaming just
  // one breaks the link. The one that enters is put away, while this one stays.
  if (other.gameObject().name() == gameObject().name()) other.gameObject().setActive(false);
}

void SecretDoorEnable::reflect(eng::TypeBuilder<SecretDoorEnable>&) {}

void SecretDoorEnable::onCreate() {
  // The level is read once, at creation; a later change of `CurrLevel` neither hides the object
  // nor brings it back.
  if (Constant::CurrLevel == 4) gameObject().setActive(false);
}

GLOOM_COMPONENT(OpenDoorManually, eng::Component);
GLOOM_COMPONENT(DisableDoor, eng::Component);
GLOOM_COMPONENT(CallbackDoor, eng::Component);
GLOOM_COMPONENT(EnableDoor, eng::Component);
GLOOM_COMPONENT(EnableLock, eng::Component);
GLOOM_COMPONENT(LockDoor, eng::Component);
GLOOM_COMPONENT(SecretDoor, eng::Component);
GLOOM_COMPONENT(SecretDoorEnable, eng::Component);
GLOOM_COMPONENT(FridgeDoorScript, eng::Component);
GLOOM_COMPONENT(DoorOpening, eng::Component);
