/*
 * Chooses at creation which locks are switched on. DoorLocks draws a count, then takes that many
 * picks out of its list; LockSystem makes one draw per entry, even an unset one. Both share the
 * seeded generator, so adding or reordering draws changes the result for a given seed.
 */
#include "interaction/door_locks.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

void DoorLocks::reflect(eng::TypeBuilder<DoorLocks>& t) {
  t.field("doorLocks", &DoorLocks::doorLocks)
      .field("minlockedDoor", &DoorLocks::minlockedDoor)
      .field("maxlockedDoor", &DoorLocks::maxlockedDoor);
}

void DoorLocks::onCreate() {
  int lo = minlockedDoor, hi = maxlockedDoor;
  // With both settings at 2, `hi` becomes 3 and the draw can only give 2, since the upper end is
  // excluded.
  if (hi <= lo) hi = lo + 1;  // an empty range still means exactly the minimum
  int n = eng::random().range(lo, hi);
  if (n > static_cast<int>(doorLocks.size())) {
    // Asking for more locks than there are would pick from an empty list.
    eng::log::error("DoorLocks \"" + gameObject().name() + "\": " + std::to_string(n) + " locks asked for, only " +
                    std::to_string(doorLocks.size()) + " listed; all of them are switched on");
    n = static_cast<int>(doorLocks.size());
  }
  for (int i = 0; i < n; ++i) {
    const int k = eng::random().range(0, static_cast<int>(doorLocks.size()));
    if (eng::GameObject* g = doorLocks[k].get()) g->setActive(true);
    // Erasing the pick prevents a repeat and shrinks the next range: with 4 locks the first index
    // is 0 to 3, the second 0 to 2. An unset entry still uses up a pick.
    doorLocks.erase(doorLocks.begin() + k);
  }
}

void LockSystem::reflect(eng::TypeBuilder<LockSystem>& t) { t.field("Locks", &LockSystem::Locks); }

void LockSystem::onCreate() {
  for (auto& l : Locks) {
    // The multiples of 3 from 0 to 99 are 0, 3, ... 99, which makes 34 values out of 100.
    const bool on = eng::random().range(0, 100) % 3 == 0;
    if (on)
      if (eng::GameObject* g = l.get()) g->setActive(true);
  }
}

GLOOM_COMPONENT(DoorLocks, eng::Component);
GLOOM_COMPONENT(LockSystem, eng::Component);
