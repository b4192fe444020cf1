#pragma once
// A switch that resumes Gloomling's sight detection each time Gloomling reaches a waypoint, once
// BindEvent has subscribed it to the patrol (of the object tagged "Enemy").

#include "engine/core/component.h"

class WayPointMovement;

class EnableDetection : public eng::Component {
 public:
  bool isAlert = false;  // not consulted
  eng::Ref<WayPointMovement> CineCam;

  static void reflect(eng::TypeBuilder<EnableDetection>& t);
  void onDeactivate() override;
  void BindEvent();
  void EnableNeighborDetection();

 private:
  bool bound_ = false;
};
