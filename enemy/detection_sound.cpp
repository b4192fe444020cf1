/*
 * Starts a proximity routine with this component's distance, interval and sound.
 */
#include "enemy/detection_sound.h"

#include "engine/core/statics.h"
#include "engine/audio/sound_source.h"

void DetectionSound::reflect(eng::TypeBuilder<DetectionSound>& t) {
  t.field("distance", &DetectionSound::distance).field("interval", &DetectionSound::interval).field("enemyDetection", &DetectionSound::enemyDetection);
}

void DetectionSound::onFirstFrame() {
  // Comes first because the routine is handed the cue prepared here.
  cue_.find(*this);
  startRoutine(enemy::ProximityCue::run(*this, cue_, distance, interval, enemyDetection));
}

GLOOM_COMPONENT(DetectionSound, eng::Component);
GLOOM_STATIC(DetectionSound, hidePlayer);
