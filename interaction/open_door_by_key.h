#pragma once
// The trigger volume around a locked door: the door opens from the HUD's unlock button once the
// player holds its key.
//
// More of this component comes with the doors' own work (learning the door from the volume, offering
// the unlock button, placing the key at one of its prepared places, the sounds); for now it holds
// what the unlock button calls.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class GameManagerScript;

class OpenDoorByKey : public eng::Component {
 public:
  eng::Ref<eng::GameObject> doorObject;  // the locked door (with its DoorManual)
  int KeyID = 0;                         // the key it needs
  eng::Ref<GameManagerScript> gameManager;  // found by the tag "Manager" when created
  std::vector<eng::Ref<eng::GameObject>> keys;  // the key's possible places

  static void reflect(eng::TypeBuilder<OpenDoorByKey>& t);
  void onCreate() override;

  // True, and the door swings open, when the player holds the key; otherwise false and nothing moves.
  bool OpenDoor();

 private:
  void openDoorByName() { OpenDoor(); }
};
