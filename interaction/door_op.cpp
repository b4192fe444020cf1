/*
 * Starts the one-second swing on request; with no `door` set, open does nothing.
 */
#include "interaction/door_op.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

void door_op::open() {
  if (eng::GameObject* d = door.get()) eng::tween::localRotateTo(d->transform(), {0, 90, 0}, 1.0f);
}

GLOOM_COMPONENT(door_op, eng::Component);
