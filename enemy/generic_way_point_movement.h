#pragma once
// A character's walk to one place (a tractor, a scripted walk): switched on, it sets off; once within
// navMeshDistance of the place its action runs, once for good.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
class NavAgent;
}

class GenericWayPointMovement : public eng::Component {
 public:
  float navMeshDistance = 3;
  eng::Ref<eng::NavAgent> navAgent;
  eng::Ref<eng::Transform> destination;
  bool isActionDone = false;

  static void reflect(eng::TypeBuilder<GenericWayPointMovement>& t);
  void onActivate() override;
  void onFrame() override;
  virtual void PerformAction() {}
};
