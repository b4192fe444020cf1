/*
 * Registers the fridge as a component that inherits its door behaviour from DoorManual.
 */
#include "interaction/open_fridge.h"

GLOOM_COMPONENT(OpenFridge, DoorManual);
