/*
 * Measures a route on demand; each call first clears the path and distance, so a missing end or
 * mesh gives 0 and not the previous result.
 */
#include "enemy/path_finder.h"

#include "engine/navigation/navigation_system.h"

void PathFinder::reflect(eng::TypeBuilder<PathFinder>& t) {
  t.field("target", &PathFinder::target).field("origin", &PathFinder::origin).field("dist", &PathFinder::dist)
      .method("getWalkAbleDistance", &PathFinder::getWalkAbleDistance);
}

float PathFinder::getWalkAbleDistance() {
  dist = 0;
  path = {};
  eng::Transform* from = origin.get();
  eng::Transform* to = target.get();
  eng::NavMesh* mesh = eng::NavigationSystem::of(world()).mesh();
  if (!from || !to || !mesh) return dist;
  path = mesh->findPath(from->position(), to->position());
  // Fewer than two corners make no leg to measure.
  if (path.valid() && path.corners.size() >= 2) dist = path.length();
  return dist;
}

GLOOM_COMPONENT(PathFinder, eng::Component);
