#pragma once
// A test aid: a control makes a copy of `panel` beside it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LoadTestPanel : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panel;

  static void reflect(eng::TypeBuilder<LoadTestPanel>& t);
  void InstantaitePanel();
};
