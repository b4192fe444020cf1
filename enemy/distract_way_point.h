#pragma once
// A waypoint outside the patrol list: the target of a distraction. Same fields as a patrol stop;
// what it does on arrival comes with the distraction set-pieces.

#include "enemy/way_point.h"

class DistractWayPoint : public WayPoint {
 public:
  static void reflect(eng::TypeBuilder<DistractWayPoint>&) {}
};
