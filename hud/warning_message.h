#pragma once
// The warning line: a message that shows for two seconds.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class WarningMessage : public eng::Component {
 public:
  eng::Ref<eng::Text> WarningText;
  eng::Ref<eng::GameObject> WarningObject;

  static void reflect(eng::TypeBuilder<WarningMessage>& t);
  void ShowWarning(const std::string& Message);
  void TURNOFF();

  static constexpr float kShowFor = 2;
};
