#pragma once
// The trigger volume around a locked door: the door opens from the HUD's unlock button once the
// player holds its key. When created it puts the key at one of its prepared places, chosen with the
// game's seeded generator, so each run hides it somewhere else.
//
// The door is learnt from the volume (its collider tagged "Door") or set in the level data; either
// way it is locked from then on: its ordinary buttons no longer appear. A key door without a key
// place, or without a door, is a fault of the level data: it is reported with the file and object,
// its door stays closed and nobody can open it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class GameManagerScript;
class HUD;
class SoundManager;

class OpenDoorByKey : public eng::Component {
 public:
  eng::Ref<eng::GameObject> doorObject;  // the locked door (with its DoorManual)
  int KeyID = 0;                         // the key it needs
  eng::Ref<GameManagerScript> gameManager;  // found by the tag "Manager" when created
  eng::Ref<SoundManager> soundObject;       // found when created
  std::vector<eng::Ref<eng::GameObject>> keys;  // the key's possible places
  eng::Ref<HUD> Hud;                             // found by the tag "HUD"

  static constexpr float kOpenSoundDelay = 2.0f;

  static void reflect(eng::TypeBuilder<OpenDoorByKey>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  // True, and the door swings open, when the player holds the key; otherwise false, the locked
  // sound plays and nothing moves.
  bool OpenDoor();
  void PlaySoundDoorOpen();
  // The place the key was put at this run (null with no places).
  eng::GameObject* chosenPlace() const { return chosen_.get(); }

 private:
  void lock(eng::GameObject& door);
  void play(int effect);
  void openDoorByName() { OpenDoor(); }
  eng::Ref<eng::GameObject> chosen_;
};
