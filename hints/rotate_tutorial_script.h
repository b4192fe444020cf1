#pragma once
// A marker that levels carry on turn-tutorial objects; it does nothing of its own.

#include "engine/core/component.h"

class RotateTutorialScript : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<RotateTutorialScript>&) {}
};
