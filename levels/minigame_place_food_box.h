#pragma once
// Sits on the player's view ("PlayerCam"): throws a copy of the food box template from the view,
// straight ahead.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class PlaceFoodBox : public eng::Component {
 public:
  eng::Ref<eng::GameObject> FoodBox;  // template of a throwable box (with a physics body)
  static constexpr float kThrowForce = 1000;

  static void reflect(eng::TypeBuilder<PlaceFoodBox>& t);
  void ThrowBox();
};
