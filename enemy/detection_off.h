#pragma once
// A marker component kept for scene data; it has no behaviour.

#include "engine/core/component.h"

class DetectionOFF : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DetectionOFF>&) {}
};
