#pragma once
// The pick-up of a door key lying at one of its door's key places: an interactable (the shared
// interaction button is offered while the player is at it) whose action, after the usual pick-up,
// collects the Collectable on the same object, so the key's id goes into the manager's key set where
// the door's OpenDoorByKey looks for it. Without `mObject` to fly away, the key's object is put away.

#include "interaction/interactable.h"

class Collectable;

class DoorKey : public Interactable {
 public:
  DoorKey() { shouldUpdateHint = false; }  // finding a key is not a step of the objective

  static void reflect(eng::TypeBuilder<DoorKey>& t);
  void onInteraction() override;
  Collectable* key() const;
};
