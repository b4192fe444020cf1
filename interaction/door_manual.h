#pragma once
// A door the player opens and closes by hand.
//
// More of this component comes with the doors' own work (opening, closing, locks and keys); for now it
// holds the flag the first levels use to keep parts of the house shut.

#include "engine/core/component.h"

class DoorManual : public eng::Component {
 public:
  // A closed door cannot be opened by the player.
  bool isClosedDoor = false;

  static void reflect(eng::TypeBuilder<DoorManual>& t);
};
