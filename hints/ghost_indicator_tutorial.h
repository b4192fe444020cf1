#pragma once
// The ghost indicator's tutorial overlay: the game stands still while it is up; its button resumes.

#include "engine/core/component.h"

class GhostIndicatorTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<GhostIndicatorTutorial>& t);
  void onActivate() override;
  void Done();
};
