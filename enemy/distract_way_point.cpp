#include "enemy/distract_way_point.h"

GLOOM_COMPONENT(DistractWayPoint, WayPoint);
