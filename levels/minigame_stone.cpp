/*
 * The first frame starts the timer that removes the stone. Until it fires, contacts with objects
 * tagged "Fruit" play the stone's sound and turn on gravity for the fruit's body; other contacts
 * are ignored.
 */
#include "levels/minigame_stone.h"

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

void Stone::reflect(eng::TypeBuilder<Stone>& t) { t.method("DestroyMySelf", &Stone::DestroyMySelf); }

void Stone::onFirstFrame() { callLater(&Stone::DestroyMySelf, 3.0f); }

void Stone::onContact(const eng::Contact& contact) {
  if (!contact.other || !contact.other->gameObject().compareTag("Fruit")) return;
  if (auto* s = getComponent<eng::SoundSource>()) s->play();
  eng::Rigidbody* fruit = nullptr;
  if (auto* col = dynamic_cast<eng::Collider*>(contact.other)) fruit = col->attachedRigidbody();
  // When the contact is not a collider, or its collider has no attached body, the body is looked
  // for on the touched object itself.
  if (!fruit) fruit = contact.other->gameObject().getComponent<eng::Rigidbody>();
  if (fruit) fruit->setGravity(true);
}

void Stone::DestroyMySelf() { world().destroy(gameObject()); }

GLOOM_COMPONENT(Stone, eng::Component);
