#pragma once
// A window that opens when activated: Gloomling's alert reaches further (15), the window's own
// animation runs and its particles go out. The picture-in-picture camera is resized by name, when
// the build has it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OpenWindow : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Cover, light, Target, particle;

  static void reflect(eng::TypeBuilder<OpenWindow>& t);
  void onActivate() override;
  void Done() {}
};
