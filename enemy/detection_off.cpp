/*
 * Registers a component that has no fields or behaviour.
 */
#include "enemy/detection_off.h"

GLOOM_COMPONENT(DetectionOFF, eng::Component);
