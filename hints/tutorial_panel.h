#pragma once
// A tutorial panel that pauses the game while it is up.

#include "engine/core/component.h"

class TutorialPanel : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<TutorialPanel>&) {}
  void onActivate() override;
  void onDeactivate() override;
};
