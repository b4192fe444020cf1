/*
 * Switches two sound objects in opposite directions as the player crosses a trigger volume; both
 * callbacks go through inside().
 */
#include "game/environment_sound_change.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "game/constant.h"

GLOOM_COMPONENT(EnvironmentSoundChange, eng::Component);

void EnvironmentSoundChange::reflect(eng::TypeBuilder<EnvironmentSoundChange>& t) {
  t.field("exteriorSound", &EnvironmentSoundChange::exteriorSound)
      .field("interiorSound", &EnvironmentSoundChange::interiorSound)
      .method("OnAwake", &EnvironmentSoundChange::OnAwake);
}

void EnvironmentSoundChange::inside(bool in) {
  // The whole object carrying the source is switched, so anything else on it goes silent or wakes
  // with it.
  if (eng::SoundSource* e = exteriorSound.get()) e->gameObject().setActive(!in);
  if (eng::SoundSource* i = interiorSound.get()) i->gameObject().setActive(in);
}

void EnvironmentSoundChange::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) inside(true);
}

void EnvironmentSoundChange::onTriggerLeave(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER)) inside(false);
}

void EnvironmentSoundChange::OnAwake() {
  // Only the exterior side is set here; the interior one keeps its state.
  if (eng::SoundSource* e = exteriorSound.get()) e->gameObject().setActive(true);
}
