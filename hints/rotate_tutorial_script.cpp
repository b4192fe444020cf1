/*
 * Registers the empty marker component so that levels can name it.
 */
#include "hints/rotate_tutorial_script.h"

GLOOM_COMPONENT(RotateTutorialScript, eng::Component);
