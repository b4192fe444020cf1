#pragma once
// Switching this object on throws one food box from the player's view.

#include "engine/core/component.h"

class ThrowFoodBox : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ThrowFoodBox>& t);
  void onActivate() override;
};
