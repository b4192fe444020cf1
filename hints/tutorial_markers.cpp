/*
 * Registers two component types that have no behaviour.
 */
#include "hints/tutorial_markers.h"

GLOOM_COMPONENT(RotateTutorialScript, eng::Component);
GLOOM_COMPONENT(DoorOpenTutorial, eng::Component);
