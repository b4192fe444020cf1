/*
 * Shrinks the sight sphere of a tagged enemy that enters the volume.
 */
#include "enemy/decrease_line_of_sight.h"

#include "enemy/line_of_sight.h"
#include "enemy/neighbour_controller.h"
#include "engine/physics/sphere_collider.h"
#include "game/constant.h"

void DecreaseLineOfSight::onTriggerEnter(eng::Component& other) {
  eng::GameObject& o = other.gameObject();
  if (!o.compareTag(Constant::TAG::ENEMY)) return;
  const auto* n = o.getComponent<NeighbourController>();
  // An enemy without a controller, a linked sight or a sphere collider is left as it is.
  const LineOfSight* sight = n ? n->myLineOfSight.get() : nullptr;
  if (!sight) return;
  if (auto* sphere = sight->getComponent<eng::SphereCollider>()) sphere->radius = 0.3f;
}

GLOOM_COMPONENT(DecreaseLineOfSight, eng::Component);
