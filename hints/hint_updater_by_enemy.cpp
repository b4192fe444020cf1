/*
 * Registers the HintUpdater variant whose arrivingTag answers "Enemy".
 */
#include "hints/hint_updater_by_enemy.h"

GLOOM_COMPONENT(HintUpdaterByEnemy, HintUpdater);
