#pragma once
// An animation's marked frame plays its object's sound (a splash of water).

#include "engine/core/component.h"

class SoundEvent : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<SoundEvent>& t);
  void waterSplashSound();
};
