/*
 * Turns the shared interaction into closing a door. A door entering the volume is stored in
 * doorManual, the latest one replacing any before it; everything else goes on to OnApproach.
 */
#include "interaction/interactable_as_door.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "interaction/door_manual.h"

void InteractableAsDoor::reflect(eng::TypeBuilder<InteractableAsDoor>& t) {
  t.field("doorManual", &InteractableAsDoor::doorManual).field("soundForDoor", &InteractableAsDoor::soundForDoor);
}

void InteractableAsDoor::onTriggerEnter(eng::Component& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag("door") || o.compareTag("Door")) {
    if (auto* d = o.getComponent<DoorManual>()) {
      doorManual = eng::Ref<DoorManual>(d);
      eng::log::info("BUTTON PRESSED");
    }
    return;
  }
  OnApproach(other);
}

void InteractableAsDoor::OnApproach(eng::Component& other) {
  // A camera arriving before the door is known gets neither an offer nor a later sight check.
  if (doorManual) Interactable::OnApproach(other);
}

// Replaces the base flight entirely: the object passed in is ignored and nothing is awaited.
eng::Routine InteractableAsDoor::CollectObject(eng::Ref<eng::GameObject>) {
  if (eng::SoundSource* s = soundForDoor.get()) s->play();
  if (DoorManual* d = doorManual.get()) {
    // Shut for real: the doorway reads closed for the player's walk and for Gloomling's volume.
    d->isOpen = false;
    d->CloseDoorManually();
  }
  co_return;
}

GLOOM_COMPONENT(InteractableAsDoor, Interactable);
