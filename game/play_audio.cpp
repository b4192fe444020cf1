/*
 * Player contact plays the sound, and each completed pair of touches passes the waypoint's
 * position to the enemy's patrol and enables the waypoint's collider. Contacts from other objects
 * neither sound nor count.
 */
#include "game/play_audio.h"

#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"

GLOOM_COMPONENT(PlayAudio, eng::Component);

void PlayAudio::reflect(eng::TypeBuilder<PlayAudio>& t) {
  t.field("audioSource", &PlayAudio::audioSource).field("pos", &PlayAudio::pos);
}

void PlayAudio::onFirstFrame() {
  // A source set in the scene wins over the one on this object.
  if (!audioSource) audioSource = eng::Ref<eng::SoundSource>(getComponent<eng::SoundSource>());
}

void PlayAudio::onContact(const eng::Contact& contact) {
  if (!contact.other || !contact.other->gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::SoundSource* s = audioSource.get()) s->play();
  if (++count < 2) return;
  // Reset before the waypoint check, so a second touch on an object without a waypoint still uses
  // up the pair.
  count = 0;
  WayPoint* wp = pos.get();
  if (!wp) return;
  if (eng::GameObject* enemy = world().findWithTag(Constant::TAG::ENEMY))
    if (auto* patrol = enemy->getComponent<WayPointMovement>())
      patrol->Distract(wp->transform().position(), Enemy_States::Run, kRunSpeed);
  if (auto* box = wp->getComponent<eng::BoxCollider>()) box->setEnabled(true);
}
