#pragma once
// The animation states and waypoint detection settings of the secondary characters (the integer
// "State" of their state machines). Level data: never renumber them.

#include "engine/core/reflect.h"

enum class ANIMATION_STATES { IDLE = 0, WALK, RUN, SIT_WORK, SIT_LAUGH, STAND_LAUGHT, SIT, SIT_TALK, Take_Flower };
enum class ANIMATION_STATES_DETECTION { DETECT = 0, NONDETECT = 1 };

GLOOM_ENUM(ANIMATION_STATES, "IDLE", "WALK", "RUN", "SIT_WORK", "SIT_LAUGH", "STAND_LAUGHT", "SIT", "SIT_TALK",
           "Take_Flower");
GLOOM_ENUM(ANIMATION_STATES_DETECTION, "DETECT", "NONDETECT");
