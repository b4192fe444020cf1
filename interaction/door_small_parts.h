#pragma once
// Small pieces of door wiring that levels switch on by name:
//  - OpenDoorManually: the door tagged "H-DDoor3" that walks into it swings open, once.
//  - DisableDoor: a door tagged "KeyUnlockDoor" that enters is locked shut (no door buttons).
//  - CallbackDoor: enableDoorCollider() switches its own collider back on (from an animation).
//  - EnableDoor: shows `Hand` when activated on level 0.
//  - EnableLock: shows `Lock` when the player walks in.
//  - LockDoor: StartCutScene() shows `Scene`.
//  - SecretDoor: an object of the same name that walks in is put away.
//  - SecretDoorEnable: takes its own object away on level 4.
//  - FridgeDoorScript, DoorOpening: no behaviour of their own; scene data may name them.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenDoorManually : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<OpenDoorManually>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class DisableDoor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Hud;  // not read
  static void reflect(eng::TypeBuilder<DisableDoor>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class CallbackDoor : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<CallbackDoor>& t);
  void enableDoorCollider();
};

class EnableDoor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Hand;
  static void reflect(eng::TypeBuilder<EnableDoor>& t);
  void onActivate() override;
};

class EnableLock : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Lock;
  static void reflect(eng::TypeBuilder<EnableLock>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class LockDoor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Scene;
  static void reflect(eng::TypeBuilder<LockDoor>& t);
  void StartCutScene();
};

class SecretDoor : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<SecretDoor>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class SecretDoorEnable : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<SecretDoorEnable>& t);
  void onCreate() override;
};

class FridgeDoorScript : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<FridgeDoorScript>&) {}
};

class DoorOpening : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DoorOpening>&) {}
};
