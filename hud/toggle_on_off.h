#pragma once
// A toggle button's switch: flips `myToggle` on and off and whether `accepted` can be pressed.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Button;
}

class toggleOnOff : public eng::Component {
 public:
  eng::Ref<eng::GameObject> myToggle;
  eng::Ref<eng::Button> accepted;

  static void reflect(eng::TypeBuilder<toggleOnOff>& t);
  void ToggleClicked();
};
