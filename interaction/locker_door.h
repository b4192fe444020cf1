#pragma once
// A locker that swings open when the player walks up to it: its door (the object named
// "LockerDoor") turns to -90 degrees about the vertical over two seconds.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LockerDoor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> lockerDoor;

  static void reflect(eng::TypeBuilder<LockerDoor>& t) { t.field("lockerDoor", &LockerDoor::lockerDoor); }
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
};
