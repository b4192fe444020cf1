/*
 * Registers an empty component type, with no reflected fields or methods.
 */
#include "hints/door_open_tutorial.h"

GLOOM_COMPONENT(DoorOpenTutorial, eng::Component);
