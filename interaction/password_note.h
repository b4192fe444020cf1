#pragma once
// The note that carries a level's password, as the player reads it: when its panel is switched on (the
// paper's pick-up does it) the code of the level's password machine is written on it, and the panel
// stays on the screen for a few seconds, or until its close button.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class PasswordNote : public eng::Component {
 public:
  static constexpr float kShowTime = 6.0f;

  eng::Ref<eng::Text> CodeText;  // where the code is written

  static void reflect(eng::TypeBuilder<PasswordNote>& t);
  void onActivate() override { ShowNote(); }
  void ShowNote();
  void HideNote();
};
