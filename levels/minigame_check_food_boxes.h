#pragma once
// Sits on the object a food box's collection switches on. Shortly after, it tells the hint where the
// other box still waits, or, when none is left, shows the final position; then it switches off.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class CheckFoodBoxes : public eng::Component {
 public:
  int index = 0;  // this box's room slot, 0..3
  std::vector<eng::Ref<eng::GameObject>> OtherBoxes;  // the same four boxes, by slot
  eng::Ref<eng::GameObject> Pos;  // shown after the last box
  bool islast = false;

  static void reflect(eng::TypeBuilder<CheckFoodBoxes>& t);
  void onActivate() override;
  void CheckBox();
  void SetBox();
};
