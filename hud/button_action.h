#pragma once
// A story-board indicator: tapping it jumps to the page its name numbers.

#include "engine/core/component.h"

class ButtonAction : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ButtonAction>& t);
  void CallParentFunction();
};
