#pragma once
// A door the player opens and closes by hand, through the HUD's door buttons.
//
// More of this component comes with the doors' own work (the trigger volume that offers the buttons,
// the enemy pushing it open, sounds, the fridge variant); for now it holds the flag the first levels
// use to keep parts of the house shut and what the HUD's door buttons call: the toggle, the full open
// and close (buttons and swing) and the swing alone.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class HUD;

class DoorManual : public eng::Component {
 public:
  bool dooropened = false;  // set once the door has been swung open
  eng::Ref<HUD> mHud;       // found by the tag "HUD" when created
  float doorOpenTime = 2;
  float doorCloseTime = 2;
  bool isOpen = false;
  bool key = false;  // a key door: the door buttons never appear for it
  // A closed door cannot be opened by the player.
  bool isClosedDoor = false;
  eng::Ref<eng::GameObject> doorPivot, doorPivot2;  // the hinged panels (the second is optional)
  eng::Vec3 doorOpeningValue, door2OpeningValue;    // local Euler angles of each panel when open
  eng::Vec3 doorClosingValue, door2ClosingValue;

  static void reflect(eng::TypeBuilder<DoorManual>& t);
  void onCreate() override;

  // Opens a closed door, closes an open one.
  void InterActDoor();
  // The argument is not read: a key door opens the same way.
  virtual void OpenDoor(bool openedWithKey);
  virtual void CloseDoor();
  // The swing alone, without buttons.
  void OpenDoorManually();
  void CloseDoorManually();
  bool IsOpenDoor() const { return isOpen; }

 private:
  HUD* hud();
  void openDoorByName() { OpenDoor(false); }
};
