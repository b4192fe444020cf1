/*
 * Turns its own object off when something tagged "Player" enters; with the object off, the volume
 * stays gone until it is activated again.
 */
#include "hints/map_tutorial.h"

#include "engine/core/world.h"

void MapTutorial::reflect(eng::TypeBuilder<MapTutorial>& t) { t.field("mHud", &MapTutorial::mHud); }

void MapTutorial::onCreate() { mHud = eng::Ref<eng::GameObject>(world().findWithTag("HUD")); }

void MapTutorial::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag("Player")) gameObject().setActive(false);
}

GLOOM_COMPONENT(MapTutorial, eng::Component);
