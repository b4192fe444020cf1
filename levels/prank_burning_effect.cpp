/*
 * Registers BurningEffect with the engine under EnemyInteraction, whose behaviour it inherits
 * unchanged.
 */
#include "levels/prank_burning_effect.h"

GLOOM_COMPONENT(BurningEffect, EnemyInteraction);
