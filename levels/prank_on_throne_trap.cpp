/*
 * Registers OnThroneTrap with the engine under EnemyInteraction, adding no behaviour.
 */
#include "levels/prank_on_throne_trap.h"

GLOOM_COMPONENT(OnThroneTrap, EnemyInteraction);
