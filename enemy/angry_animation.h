#pragma once
// Switches Gloomling (the object tagged "Enemy") to its attack animation 5 s after each activation.

#include "engine/core/component.h"
#include "engine/core/event.h"

class AngryAnimation : public eng::Component {
 public:
  static inline eng::Event shoutAnimation;  // declared for scene data; nothing raises it

  static void reflect(eng::TypeBuilder<AngryAnimation>& t);
  void onActivate() override;
  void ChangeAnim();
};
