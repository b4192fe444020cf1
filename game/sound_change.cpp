/*
 * Handles the crossing of a trigger volume: the player's entry swaps the outside sound for an
 * inside one, switches on the exit collider and switches this object off, so the swap is not
 * repeated. Leaving sets the time scale back to 1.
 */
#include "game/sound_change.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"

GLOOM_COMPONENT(SoundChange, eng::Component);

void SoundChange::reflect(eng::TypeBuilder<SoundChange>& t) {
  t.field("nightSound", &SoundChange::nightSound)
      .field("internalSound", &SoundChange::internalSound)
      .field("exitCollider", &SoundChange::exitCollider);
}

void SoundChange::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::SoundSource* n = nightSound.get()) n->stop();
  if (eng::GameObject* e = exitCollider.get()) e->setActive(true);
  // Played at a position through the world's audio system, not from this object, which is switched
  // off next.
  if (!internalSound.empty()) eng::audioOf(world()).playAt(world(), internalSound, transform().position());
  gameObject().setActive(false);
}

// Leaving this volume ends any slow motion a level script started in it.
void SoundChange::onTriggerLeave(eng::Component&) { world().setTimeScale(1); }
