#pragma once
// Markers that levels carry on tutorial objects; they do nothing of their own.

#include "engine/core/component.h"

class RotateTutorialScript : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<RotateTutorialScript>&) {}
};

class DoorOpenTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DoorOpenTutorial>&) {}
};
