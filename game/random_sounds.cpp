/*
 * Each frame checks how far the target is and, unless it is too near, runs a timer against a
 * randomly drawn wait. When the wait is over, one random clip plays at this object's position and
 * the next wait is drawn. Without a target the timer simply runs.
 */
#include "game/random_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

GLOOM_COMPONENT(RandomSounds, eng::Component);

void RandomSounds::reflect(eng::TypeBuilder<RandomSounds>& t) {
  t.field("duringPatroling", &RandomSounds::duringPatroling)
      .field("Target", &RandomSounds::Target)
      .field("randomMusic", &RandomSounds::randomMusic)
      .field("randomTime", &RandomSounds::randomTime)
      .field("timeCounter", &RandomSounds::timeCounter);
}

void RandomSounds::onFrame() {
  if (const eng::GameObject* target = Target.get())
    if (eng::Vec3::distance(transform().position(), target->transform().position()) <= kQuietDistance) return;
  // The check comes before the frame's time is added, so a wait of 12 passed at 12.01 plays on the
  // next frame.
  if (randomTime < timeCounter) {
    randomTime = eng::random().range(6.0f, 18.0f);
    if (randomTime >= 18.0f) randomTime = 6.0f;  // the draw's top is left out
    timeCounter = 0;
    // An empty list still restarts the timer, but draws no index.
    if (!duringPatroling.empty()) {
      randomMusic = eng::random().range(0, static_cast<int>(duringPatroling.size()));
      eng::audioOf(world()).playAt(world(), duringPatroling[static_cast<size_t>(randomMusic)], transform().position());
    }
  }
  timeCounter += time().deltaTime();
}
