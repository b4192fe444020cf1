#pragma once
// A double door: two leaves that turn a quarter about the vertical, in opposite senses, over a
// second. The password pad and set-pieces open it; a character tagged "Enemy" opens it on one pass
// and closes it on the next. While it is shut its doorway (a navigation gate on the same object, if
// any) is shut for the player's walk.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenDoor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> leftDoor, RightDoor;
  int doorValue = 0;  // 0 closed, 1 open: the enemy's toggle

  static constexpr float kTurnTime = 1.0f;

  static void reflect(eng::TypeBuilder<OpenDoor>& t);
  void onCreate() override { syncGate(); }
  void onTriggerEnter(eng::Component& other) override;

  void DoorTrigger();
  void DoorTriggerClose();
  void DoorTriggerNeighbour();
  void DoorTriggerCloseNeighbour();
  bool opened() const { return open_; }

 private:
  void turn(eng::GameObject* leaf, float degrees);
  void setOpen(bool on);
  void syncGate();
  bool open_ = false;
};
