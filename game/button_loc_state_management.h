#pragma once
// A level button's caption: finished levels show their "done" label under a plain black number, the
// current level a bold black number; a locked button keeps the look the scene gave it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class ButtonLocStateManagement : public eng::Component {
 public:
  int index = 1;
  eng::Ref<eng::Text> label;
  eng::Ref<eng::Text> unlockedState;

  static void reflect(eng::TypeBuilder<ButtonLocStateManagement>& t);
  void onActivate() override;
};
