#pragma once
// Swings a door open from code: its local rotation to (0, 90, 0) over a second.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class door_op : public eng::Component {
 public:
  eng::Ref<eng::GameObject> door;

  static void reflect(eng::TypeBuilder<door_op>& t) { t.field("door", &door_op::door).method("open", &door_op::open); }
  void open();
};
