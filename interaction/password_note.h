#pragma once
// The note that carries a level's password, as the player reads it: ShowNote() puts the code of the
// level's password machine on the screen (on the HUD's note panel) for a few seconds, or until the
// panel's close button. The paper's pick-up calls it by name.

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
  void ShowNote();
  void HideNote();
};
