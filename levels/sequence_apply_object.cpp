/*
 * Runs in two steps: activation shows Object and queues OpenGate, which 2.5 s later hides it,
 * tests the two doors and opens the gate found by tag. The once-only latch sits in the inherited
 * run state, so a second activation ends before anything is shown. Whether or not the gate opened,
 * the component's own object goes off last.
 */
#include "levels/sequence_apply_object.h"

#include "engine/core/world.h"
#include "interaction/door_manual.h"
#include "interaction/open_door.h"

void ApplyObject::reflect(eng::TypeBuilder<ApplyObject>& t) {
  t.field("Object", &ApplyObject::Object)
      .field("Doorlock", &ApplyObject::Doorlock)
      .field("Door1", &ApplyObject::Door1)
      .field("Door2", &ApplyObject::Door2)
      .method("OpenGate", &ApplyObject::OpenGate);
}

void ApplyObject::onActivate() {
  if (!seq::mayStart(*this, *this)) return;
  seq::reportUnbound(*this, {{"Object", Object.get()},
                             {"Doorlock", Doorlock.get()},
                             {"Door1", Door1.get()},
                             {"Door2", Door2.get()}});
  kit::setActive(Object, true);
  callLater(&ApplyObject::OpenGate, 2.5f);
}

void ApplyObject::OpenGate() {
  kit::setActive(Object, false);
  // An unset door fails its test: with Door1 unset, or set but still active, the gate stays shut.
  const bool door1Gone = Door1 && !Door1->activeSelf();
  const bool door2Stands = Door2 && Door2->activeSelf();
  if (door1Gone && door2Stands) {
    eng::GameObject* gate = world().findWithTag("MainGarrageDoor");
    if (!gate) {
      kit::authorError(*this, "no object tagged \"MainGarrageDoor\" to open");
    } else {
      if (auto* open = gate->getComponent<OpenDoor>()) open->DoorTrigger();
      else kit::authorError(*this, "'" + gate->name() + "' has no OpenDoor to swing it open");
      kit::setActive(Doorlock, false);
      if (auto* manual = gate->getComponent<DoorManual>()) {
        manual->isClosedDoor = false;
        manual->isOpen = true;
      }
      gate->setActive(false);
    }
  }
  if (!gameObject().destroyPending()) gameObject().setActive(false);
}

GLOOM_COMPONENT(ApplyObject, eng::Component);
