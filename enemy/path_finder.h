#pragma once
// The walking distance along the navigation mesh from `origin` to `target` (the guidance indicator
// asks once a second): the sum of the path's straight legs, 0 when there is no path.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"

class PathFinder : public eng::Component {
 public:
  eng::Ref<eng::Transform> target, origin;
  eng::NavPath path;
  float dist = 0;

  static void reflect(eng::TypeBuilder<PathFinder>& t);
  void onFirstFrame() override { path = {}; }
  float getWalkAbleDistance();
};
