#include "interaction/door_manual.h"

void DoorManual::reflect(eng::TypeBuilder<DoorManual>& t) { t.field("isClosedDoor", &DoorManual::isClosedDoor); }

GLOOM_COMPONENT(DoorManual, eng::Component);
