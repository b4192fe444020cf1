#pragma once
// The marker of a map: it follows its target across the floor and turns with it, at its own height.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MapPosition : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;

  static void reflect(eng::TypeBuilder<MapPosition>& t);
  void onLateFrame() override;
};
