/*
 * Shuts a fixed set of doors on the first frame, chosen by the stored level. Each door object is
 * reached through its DoorManual component, which is flagged closed and told to shut.
 */
#include "game/level_bounded_area.h"

#include "engine/core/log.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "interaction/door_manual.h"

void LevelBoundedArea::reflect(eng::TypeBuilder<LevelBoundedArea>& t) {
  t.field("doorObjects", &LevelBoundedArea::doorObjects)
      .field("doorObjects2", &LevelBoundedArea::doorObjects2)
      .field("doorObjects3", &LevelBoundedArea::doorObjects3)
      .field("doorObjects4", &LevelBoundedArea::doorObjects4);
}

std::vector<eng::Ref<eng::GameObject>>* LevelBoundedArea::doorsForLevel(int level) {
  switch (level) {
    case 1: return &doorObjects;
    case 2: return &doorObjects2;
    case 3: return &doorObjects3;
    case 4: return &doorObjects4;
    // Level 5 and above, including the 16 stored after level 15, gives null, and onFirstFrame then
    // leaves the doors as they are.
    default: return nullptr;
  }
}

void LevelBoundedArea::onFirstFrame() {
  if (Constant::CurrEP != 1) return;
  auto* doors = doorsForLevel(PreferenceManager::getCurrentLevel());
  if (!doors) return;
  for (auto& d : *doors) {
    // An empty slot is passed over without a log line.
    if (!d) continue;
    // Closed for real: the panel stands in the doorway and the player's walk finds it shut.
    if (auto* door = d->getComponent<DoorManual>()) {
      door->isClosedDoor = true;
      door->ShutNow();
    }
    else eng::log::error("LevelBoundedArea: door \"" + d->name() + "\" has no DoorManual");
  }
}

GLOOM_COMPONENT(LevelBoundedArea, eng::Component);
