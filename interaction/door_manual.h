#pragma once
// A door the player opens and closes by hand, through the HUD's door buttons, and that Gloomling
// pushes open by walking into it.
//
// The door's object carries the trigger volume that offers the buttons to the player's camera and
// that Gloomling walks into; the panels swing on their pivots (children), so the volume and the
// doorway in the navigation mesh stay put. While the door is not open its doorway is shut for the
// player's walk; Gloomling's paths go through, since its door volumes open doors in front of it.
//
// A door without a first pivot is a fault of the level data: it is reported once, stays closed, offers
// no button and opens for nobody.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class HUD;
class SoundManager;

class DoorManual : public eng::Component {
 public:
  bool CloseDoormanual = false;  // not read
  bool dooropened = false;       // set once the door has been swung open
  eng::Ref<HUD> mHud;            // found by the tag "HUD" when created
  eng::Ref<SoundManager> soundObject;  // found when created
  float doorOpenTime = 2;
  float doorCloseTime = 2;
  bool isOpen = false;
  bool key = false;  // a key door: the door buttons never appear for it
  // Locked shut: the door buttons never appear for it (code may still swing it).
  bool isClosedDoor = false;
  eng::Ref<eng::GameObject> doorPivot, doorPivot2;  // the hinged panels (the second is optional)
  eng::Vec3 doorOpeningValue, door2OpeningValue;    // local Euler angles of each panel when open
  eng::Vec3 doorClosingValue, door2ClosingValue;

  static void reflect(eng::TypeBuilder<DoorManual>& t);
  void onCreate() override;
  void onLateFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  // Opens a closed door, closes an open one.
  void InterActDoor();
  // The argument is not read: a key door opens the same way.
  virtual void OpenDoor(bool openedWithKey);
  virtual void CloseDoor();
  // The swing alone, without sound or buttons.
  void OpenDoorManually();
  void CloseDoorManually();
  bool IsOpenDoor() const { return isOpen; }
  // Shut at once, with no swing and no sound: a door that a level keeps closed from its start.
  void ShutNow();
  // The panels' colliders: solid while the door is shut or swinging, out of the way once it stands
  // open (the walkable doorway of an open door runs past its panel).
  void setPanelsSolid(bool solid);
  // False for a door whose level data left out its pivot: nobody can open it.
  bool usable() const { return !broken_; }
  // Where the door comes from, for error lines: its object path and the file it was built from.
  std::string describe() const;

 private:
  HUD* hud();
  void play(int effect);
  void openDoorByName() { OpenDoor(false); }
  void syncGate();

  bool broken_ = false;
  bool checked_ = false;
};

// The path of an object from its root, and the content file the root stands for (a level template's
// or the house description), for error lines that name where bad data lives.
std::string describeObject(const eng::GameObject& g);
