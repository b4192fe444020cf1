/*
 * An enemy entering the volume has its models swapped through the references held by its
 * WayPointMovement; an enemy without that component is left as it is.
 */
#include "levels/prank_change_child_body_color.h"

#include "enemy/way_point_movement.h"
#include "game/constant.h"

void ChangeChildBodyColor::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  auto* patrol = other.gameObject().getComponent<WayPointMovement>();
  if (!patrol) return;
  eng::GameObject* ghost = patrol->GhostMode.get();
  eng::GameObject* simple = patrol->SimpleMode.get();
  // At most one look is switched off, and the ghost is tried first.
  if (ghost && ghost->activeSelf()) ghost->setActive(false);
  else if (simple && simple->activeSelf()) simple->setActive(false);
  if (eng::GameObject* die = patrol->DieMode.get()) die->setActive(true);
}

GLOOM_COMPONENT(ChangeChildBodyColor, eng::Component);
