/*
 * Turns two door leaves and keeps the navigation gate in step with them. The open and close calls
 * both go through turn and setOpen, and only DoorTrigger adds a sound, so an enemy passing through
 * opens the door without this one.
 */
#include "interaction/open_door.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_gate.h"
#include "engine/tween/tween.h"
#include "game/constant.h"

void OpenDoor::reflect(eng::TypeBuilder<OpenDoor>& t) {
  t.field("leftDoor", &OpenDoor::leftDoor)
      .field("RightDoor", &OpenDoor::RightDoor)
      .field("doorValue", &OpenDoor::doorValue)
      .method("DoorTrigger", &OpenDoor::DoorTrigger)
      .method("DoorTriggerClose", &OpenDoor::DoorTriggerClose)
      .method("DoorTriggerNeighbour", &OpenDoor::DoorTriggerNeighbour)
      .method("DoorTriggerCloseNeighbour", &OpenDoor::DoorTriggerCloseNeighbour);
}

// degrees is an amount to turn, not a target angle. Opening gives the left leaf -90 and closing
// gives it +90, which brings it back to where it began, so the two calls are meant to alternate.
void OpenDoor::turn(eng::GameObject* leaf, float degrees) {
  if (leaf) eng::tween::rotateAround(leaf->transform(), {0, 1, 0}, degrees, kTurnTime);
}

void OpenDoor::syncGate() {
  if (auto* gate = getComponent<eng::NavGate>()) gate->setClosed(!open_);
}

// open_ must be set before syncGate, which reads it. The gate therefore changes as the leaves
// start to turn, not when they finish.
void OpenDoor::setOpen(bool on) {
  open_ = on;
  syncGate();
}

void OpenDoor::DoorTrigger() {
  if (auto* s = getComponent<eng::SoundSource>()) s->play();
  DoorTriggerNeighbour();
}

void OpenDoor::DoorTriggerNeighbour() {
  turn(leftDoor.get(), -90);
  turn(RightDoor.get(), 90);
  setOpen(true);
}

void OpenDoor::DoorTriggerClose() {
  turn(leftDoor.get(), 90);
  turn(RightDoor.get(), -90);
  setOpen(false);
}

void OpenDoor::DoorTriggerCloseNeighbour() { DoorTriggerClose(); }

void OpenDoor::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  if (doorValue == 0) {
    eng::log::info("OPening the door");
    DoorTriggerNeighbour();
    doorValue = 1;
  } else {
    eng::log::info("Closing the door");
    DoorTriggerCloseNeighbour();
    doorValue = 0;
  }
}

GLOOM_COMPONENT(OpenDoor, eng::Component);
