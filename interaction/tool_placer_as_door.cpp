#include "interaction/tool_placer_as_door.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "interaction/door_manual.h"

void ToolPlacerAsDoor::reflect(eng::TypeBuilder<ToolPlacerAsDoor>& t) {
  t.field("doors", &ToolPlacerAsDoor::doors)
      .field("doorNames", &ToolPlacerAsDoor::doorNames)
      .field("doorsOpeningValue", &ToolPlacerAsDoor::doorsOpeningValue)
      .field("doorOpeningTime", &ToolPlacerAsDoor::doorOpeningTime);
}

void ToolPlacerAsDoor::onCreate() {
  ToolPlacer::onCreate();
  // A house door named in doorNames swings as it does by hand and needs no angles of its own.
  const size_t n = doors.size();
  if (doorsOpeningValue.size() < n || doorOpeningTime.size() < n)
    eng::log::error("ToolPlacerAsDoor \"" + gameObject().name() + "\": " + std::to_string(n) + " doors but " +
                    std::to_string(doorsOpeningValue.size()) + " opening angles and " +
                    std::to_string(doorOpeningTime.size()) + " opening times; doors without both stay shut");
}

void ToolPlacerAsDoor::OnToolPlaced() {
  ToolPlacer::OnToolPlaced();
  openDoors();
}

void ToolPlacerAsDoor::openDoors() {
  std::vector<eng::GameObject*> all;
  for (auto& d : doors) all.push_back(d.get());
  for (const std::string& name : doorNames) {
    eng::GameObject* d = world().find(name);
    if (!d) eng::log::error("ToolPlacerAsDoor \"" + gameObject().name() + "\": no door named \"" + name + "\"");
    all.push_back(d);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    eng::GameObject* d = all[i];
    if (!d) continue;
    // A door of the house turns on its own hinges (a right-hand hinge at its own end), so it opens the
    // way the door buttons open it, and is an ordinary door from then on; turning its whole object
    // would swing a right-hinged leaf about its latch.
    auto* manual = d->getComponent<DoorManual>();
    if (i >= doors.size() && manual && manual->usable()) {
      manual->isClosedDoor = false;
      if (!manual->isOpen) {
        // The swing alone: the placer is the one heard, and no door button is the player's to tap.
        manual->isOpen = true;
        manual->OpenDoorManually();
      }
      continue;
    }
    if (i >= doorsOpeningValue.size() || i >= doorOpeningTime.size()) continue;
    eng::tween::localRotateTo(d->transform(), doorsOpeningValue[i], doorOpeningTime[i]);
    if (manual) {
      manual->isOpen = true;
      manual->dooropened = true;
      manual->isClosedDoor = false;
    }
  }
}

GLOOM_COMPONENT(ToolPlacerAsDoor, ToolPlacer);
