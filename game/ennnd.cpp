/*
 * Registers the marker as a component with an empty field list.
 */
#include "game/ennnd.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(Ennnd, eng::Component);

void Ennnd::reflect(eng::TypeBuilder<Ennnd>&) {}
