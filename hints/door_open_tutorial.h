#pragma once
// A marker that levels carry on door-tutorial volumes; it does nothing of its own.

#include "engine/core/component.h"

class DoorOpenTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DoorOpenTutorial>&) {}
};
