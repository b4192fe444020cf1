/*
 * Hands its distance, interval and enemyChase settings to the shared ProximityCue routine, which
 * it starts once on the first frame.
 */
#include "enemy/neighbor_chase.h"

#include "engine/core/statics.h"
#include "engine/audio/sound_source.h"

void NeighborChase::reflect(eng::TypeBuilder<NeighborChase>& t) {
  t.field("distance", &NeighborChase::distance).field("interval", &NeighborChase::interval).field("enemyChase", &NeighborChase::enemyChase);
}

void NeighborChase::onFirstFrame() {
  // The lookup comes before the start of the routine that receives cue_.
  cue_.find(*this);
  startRoutine(enemy::ProximityCue::run(*this, cue_, distance, interval, enemyChase));
}

GLOOM_COMPONENT(NeighborChase, eng::Component);
GLOOM_STATIC(NeighborChase, hidePlayer);
