#pragma once
// The squeaky cushion the player throws: it leaves the player's hand towards the aim point with a
// spin, and the player can move again a second later.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class WoopeeCushion : public eng::Component {
 public:
  eng::Ref<eng::GameObject> woopeeCushionObject;  // a child with a physics body
  eng::Ref<eng::GameObject> pointForWoopeeThrow;

  static void reflect(eng::TypeBuilder<WoopeeCushion>& t);
  void ThrowWoopie();
};
