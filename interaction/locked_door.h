#pragma once
// A door that only ever says it is locked: an interactable like any other (its hint and events come from its fields).

#include "interaction/interactable.h"

class LockedDoor : public Interactable {
 public:
  static void reflect(eng::TypeBuilder<LockedDoor>& t);
};
