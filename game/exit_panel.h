#pragma once
// The quit question: the menu behind it is hidden while it is up.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ExitPanel : public eng::Component {
 public:
  eng::Ref<eng::GameObject> BGCANVAS;

  static void reflect(eng::TypeBuilder<ExitPanel>& t);
  void onActivate() override;
  void onDeactivate() override;
};
