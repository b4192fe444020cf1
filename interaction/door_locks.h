#pragma once
// Random locks, switched on when created with the game's seeded generator.
//  - DoorLocks: between minlockedDoor and maxlockedDoor - 1 of its locks, each at most once.
//  - LockSystem: each of its locks with a chance of 34 in 100.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DoorLocks : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> doorLocks;
  int minlockedDoor = 0;
  int maxlockedDoor = 1;  // excluded

  static void reflect(eng::TypeBuilder<DoorLocks>& t);
  void onCreate() override;
};

class LockSystem : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> Locks;

  static void reflect(eng::TypeBuilder<LockSystem>& t);
  void onCreate() override;
};
