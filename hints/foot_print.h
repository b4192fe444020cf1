#pragma once
// One footprint of a trail: it goes when the player steps on it.

#include "engine/core/component.h"

class FootPrint : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<FootPrint>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
