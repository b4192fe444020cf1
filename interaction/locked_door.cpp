/*
 * Registers a door that adds no fields or behaviour to Interactable.
 */
#include "interaction/locked_door.h"

void LockedDoor::reflect(eng::TypeBuilder<LockedDoor>&) {}

GLOOM_COMPONENT(LockedDoor, Interactable);
