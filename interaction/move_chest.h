#pragma once
// A chest that starts its animation when it is switched on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MoveChest : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Chest;

  static void reflect(eng::TypeBuilder<MoveChest>& t);
  void onActivate() override;
};
