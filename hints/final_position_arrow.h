#pragma once
// A volume at the end of a guided walk: while the guided player stands in it, the final arrow
// replaces the arrow's camera view.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class FinalPositionArrow : public eng::Component {
 public:
  eng::Ref<eng::GameObject> FinalArrow;

  static void reflect(eng::TypeBuilder<FinalPositionArrow>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
