#pragma once
// The closing scene's spinner comes up 1.6 seconds after the scene starts.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LevelEndingSituation : public eng::Component {
 public:
  eng::Ref<eng::GameObject> spinner;

  static void reflect(eng::TypeBuilder<LevelEndingSituation>& t);
  void onFirstFrame() override;
  void spinnerOn();
};
