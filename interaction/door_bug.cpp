/*
 * Registers the component; its whole behaviour is inline in the header.
 */
#include "interaction/door_bug.h"

GLOOM_COMPONENT(DoorBug, eng::Component);
