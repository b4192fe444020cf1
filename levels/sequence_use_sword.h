#pragma once
// The sword in the player's hand for the two seconds of a swing, after it is used at its place.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class UseSword : public eng::Component {
 public:
  eng::Ref<eng::GameObject> sword;

  static void reflect(eng::TypeBuilder<UseSword>& t);
  void swordFighting();
  void DisableSword();
};
