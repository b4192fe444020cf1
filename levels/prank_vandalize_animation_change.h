#pragma once
// Gloomling stops to stare where he walks into this volume.

#include "engine/core/component.h"

class VandalizeAnimationChange : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<VandalizeAnimationChange>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
