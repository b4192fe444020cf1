#pragma once
// A switch that suspends Gloomling's sight detection each time Gloomling reaches a waypoint, once
// BindEvent has subscribed it to the patrol (of the object tagged "Enemy").

#include "engine/core/component.h"

class WayPointMovement;

class DisableDetection : public eng::Component {
 public:
  bool isAlert = false;  // not consulted
  eng::Ref<WayPointMovement> CineCam;

  static void reflect(eng::TypeBuilder<DisableDetection>& t);
  void onFirstFrame() override;
  void onDeactivate() override;
  void BindEvent();
  void DisableNeighborDetection();

 private:
  bool bound_ = false;
};
