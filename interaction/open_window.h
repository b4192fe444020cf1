#pragma once
// A window that opens when it is switched on: the picture-in-picture view changes size, Gloomling's
// alert reaches further (15 m) and the window's own animation plays.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenWindow : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Cover, light, Target;  // kept for level data
  eng::Ref<eng::GameObject> particle;

  static void reflect(eng::TypeBuilder<OpenWindow>& t);
  void onActivate() override;
  void Done() {}
};
