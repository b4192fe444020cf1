#pragma once
// The password pad's keypad: each key appends its digit to the entry, up to the password's length
// (five at most); further digits are refused. Activating the keypad starts a fresh entry.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class InputKey : public eng::Component {
 public:
  eng::Ref<eng::Text> KeyText;
  eng::Ref<eng::GameObject> PassTutorial;  // the hint inviting the player to type

  static void reflect(eng::TypeBuilder<InputKey>& t);
  void onActivate() override;

  void InputNumber(int index);
  void ResetCount() { count_ = 0; }
  int count() const { return count_; }

 private:
  int count_ = 0;
};
