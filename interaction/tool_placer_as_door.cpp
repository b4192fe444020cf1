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
  const size_t n = doors.size() + doorNames.size();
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
    if (!d || i >= doorsOpeningValue.size() || i >= doorOpeningTime.size()) continue;
    eng::tween::localRotateTo(d->transform(), doorsOpeningValue[i], doorOpeningTime[i]);
    if (auto* manual = d->getComponent<DoorManual>()) {
      manual->isOpen = true;
      manual->dooropened = true;
      manual->isClosedDoor = false;
    }
  }
}

GLOOM_COMPONENT(ToolPlacerAsDoor, ToolPlacer);
