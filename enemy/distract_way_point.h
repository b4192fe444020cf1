#pragma once
// A waypoint outside the patrol list: the target of a distraction. On Gloomling's arrival it holds
// Gloomling in its pose for its wait time, then lets the patrol take over again at the stop Gloomling
// was heading for; it moves itself away so it cannot be met twice where it stood, and its volume
// comes back on a while later for the next use.

#include "enemy/way_point.h"

class DistractWayPoint : public WayPoint {
 public:
  // Where a used spot goes.
  static const eng::Vec3 kSpentPlace;

  static void reflect(eng::TypeBuilder<DistractWayPoint>& t);
  void onTriggerEnter(eng::Component& other) override;
  void DisableDistract();
  void ColliderEnable();

 private:
  void setVolume(bool on);
};
