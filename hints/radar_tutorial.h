#pragma once
// The radar tutorial's one-shot volume: it goes once the player walks in, and lets time run again
// whenever anything leaves it.

#include "engine/core/component.h"

class RadarTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<RadarTutorial>&) {}
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
