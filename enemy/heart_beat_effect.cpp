/*
 * Registers the heartbeat references and distances under their field names and starts one short
 * routine on the first frame.
 */
#include "enemy/heart_beat_effect.h"

#include "engine/audio/sound_source.h"

void HeartBeatEffect::reflect(eng::TypeBuilder<HeartBeatEffect>& t) {
  t.field("enemy1", &HeartBeatEffect::enemy1)
      .field("enemy2", &HeartBeatEffect::enemy2)
      .field("normalBeat", &HeartBeatEffect::normalBeat)
      .field("fastBeat", &HeartBeatEffect::fastBeat)
      .field("dangerSound", &HeartBeatEffect::dangerSound)
      .field("nearDistance", &HeartBeatEffect::nearDistance)
      .field("midDistance", &HeartBeatEffect::midDistance)
      .field("farDistance", &HeartBeatEffect::farDistance);
}

void HeartBeatEffect::onFirstFrame() { startRoutine(Beat()); }

// The co_await is what makes this a coroutine; it touches no field and has no loop.
eng::Routine HeartBeatEffect::Beat() { co_await eng::wait(0.5f); }

GLOOM_COMPONENT(HeartBeatEffect, eng::Component);
