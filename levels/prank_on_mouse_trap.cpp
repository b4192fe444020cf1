/*
 * Registers OnMouseTrap with the engine as a component derived from EnemyInteraction.
 */
#include "levels/prank_on_mouse_trap.h"

GLOOM_COMPONENT(OnMouseTrap, EnemyInteraction);
