/*
 * Destroys its own object when something tagged Player enters its trigger; anything else leaves it
 * in place.
 */
#include "hints/foot_print.h"

#include "engine/core/world.h"

void FootPrint::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag("Player")) world().destroy(gameObject());
}

GLOOM_COMPONENT(FootPrint, eng::Component);
