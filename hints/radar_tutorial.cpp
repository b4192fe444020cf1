/*
 * Turns its object off for the "Player" tag only, but restores normal time without checking who
 * left.
 */
#include "hints/radar_tutorial.h"

#include "engine/core/world.h"

void RadarTutorial::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag("Player")) gameObject().setActive(false);
}

void RadarTutorial::onTriggerLeave(eng::Component&) { world().setTimeScale(1); }

GLOOM_COMPONENT(RadarTutorial, eng::Component);
