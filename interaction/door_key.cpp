/*
 * Joins the interactable's action to the Collectable beside it, which holds the key id. If that
 * component is absent, the error is logged and the pick-up still completes, but no id is added.
 */
#include "interaction/door_key.h"

#include "engine/core/log.h"
#include "interaction/collectable.h"

void DoorKey::reflect(eng::TypeBuilder<DoorKey>&) {}

Collectable* DoorKey::key() const { return getComponent<Collectable>(); }

void DoorKey::onInteraction() {
  Interactable::onInteraction();
  if (Collectable* k = key()) k->onCollection();
  else eng::log::error("DoorKey \"" + gameObject().name() + "\": no Collectable with the key's id on the object");
  if (!mObject) gameObject().setActive(false);
}

GLOOM_COMPONENT(DoorKey, Interactable);
