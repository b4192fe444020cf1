#include "interaction/door_manual.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "hud/hud.h"

void DoorManual::reflect(eng::TypeBuilder<DoorManual>& t) {
  t.field("dooropened", &DoorManual::dooropened)
      .field("mHud", &DoorManual::mHud)
      .field("doorOpenTime", &DoorManual::doorOpenTime)
      .field("doorCloseTime", &DoorManual::doorCloseTime)
      .field("isOpen", &DoorManual::isOpen)
      .field("key", &DoorManual::key)
      .field("isClosedDoor", &DoorManual::isClosedDoor)
      .field("doorPivot", &DoorManual::doorPivot)
      .field("doorPivot2", &DoorManual::doorPivot2)
      .field("doorOpeningValue", &DoorManual::doorOpeningValue)
      .field("door2OpeningValue", &DoorManual::door2OpeningValue)
      .field("doorClosingValue", &DoorManual::doorClosingValue)
      .field("door2ClosingValue", &DoorManual::door2ClosingValue)
      .method("InterActDoor", &DoorManual::InterActDoor)
      .method("OpenDoor", &DoorManual::openDoorByName)
      .method("CloseDoor", &DoorManual::CloseDoor)
      .method("OpenDoorManually", &DoorManual::OpenDoorManually)
      .method("CloseDoorManually", &DoorManual::CloseDoorManually);
}

void DoorManual::onCreate() {
  if (!mHud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) mHud = eng::Ref<HUD>(h->getComponent<HUD>());
}

HUD* DoorManual::hud() {
  if (!mHud) onCreate();  // a door built before the HUD
  return mHud.get();
}

void DoorManual::InterActDoor() {
  if (isOpen) CloseDoor();
  else OpenDoor(false);
}

// The open and close sounds come with the doors' own work, through the sound manager.
void DoorManual::OpenDoor(bool) {
  if (HUD* h = hud()) {
    h->hideDoorButton(this);
    h->showDoorCloseButton(this);
  }
  isOpen = true;
  OpenDoorManually();
}

void DoorManual::CloseDoor() {
  if (HUD* h = hud()) {
    h->hideDoorButton(this);
    h->showDoorOpenButton(this);
  }
  isOpen = false;
  CloseDoorManually();
}

void DoorManual::OpenDoorManually() {
  const auto swing = [this](eng::GameObject* panel, eng::Vec3 to) {
    if (!panel) return;
    dooropened = true;
    eng::tween::localRotateTo(panel->transform(), to, doorOpenTime);
  };
  swing(doorPivot.get(), doorOpeningValue);
  swing(doorPivot2.get(), door2OpeningValue);
}

void DoorManual::CloseDoorManually() {
  const auto swing = [this](eng::GameObject* panel, eng::Vec3 to) {
    if (!panel) return;
    eng::tween::localRotateTo(panel->transform(), to, doorCloseTime);
    if (auto* c = panel->getComponent<eng::Collider>()) c->setEnabled(true);
  };
  swing(doorPivot.get(), doorClosingValue);
  swing(doorPivot2.get(), door2ClosingValue);
}

GLOOM_COMPONENT(DoorManual, eng::Component);
