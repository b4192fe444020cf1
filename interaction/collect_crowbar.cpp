/*
 * Runs the shared pick-up first, then enables the collider set in `cageCollider`; with none set,
 * only the pick-up happens.
 */
#include "interaction/collect_crowbar.h"

#include "engine/physics/collider.h"

void CollectCrowbar::reflect(eng::TypeBuilder<CollectCrowbar>& t) {
  t.field("cageCollider", &CollectCrowbar::cageCollider);
}

void CollectCrowbar::onInteraction() {
  Interactable::onInteraction();
  if (eng::Collider* c = cageCollider.get()) c->setEnabled(true);
}

GLOOM_COMPONENT(CollectCrowbar, Interactable);
