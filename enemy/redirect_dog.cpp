/*
 * Draws a dog off its circuit to a toy. onActivate marks the dog as distracted and aims its agent
 * at the toy, and ReturnDog clears the mark and restarts the circuit. With a lureTime of 0 or less
 * no return is scheduled.
 */
#include "enemy/redirect_dog.h"

#include "enemy/distract_target.h"
#include "enemy/dog_controller.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"

void RedirectDog::reflect(eng::TypeBuilder<RedirectDog>& t) {
  t.field("toy", &RedirectDog::toy).field("dog", &RedirectDog::dog).field("lureTime", &RedirectDog::lureTime)
      .method("ReturnDog", &RedirectDog::ReturnDog);
}

void RedirectDog::onActivate() {
  eng::GameObject* t = toy.get();
  eng::GameObject* d = dog.get();
  if (t) t->setActive(true);
  if (!d) {
    enemy::reportUnusable(*this, "no dog to lure");
    return;
  }
  // The dog's circuit must not call it back while it is lured.
  if (auto* c = d->getComponent<DogController>()) c->isDistracted = true;
  if (auto* a = d->getComponent<eng::Animator>()) a->setInt("State", 2);
  // The toy's first child marks the spot to run to; a toy without children is itself the spot.
  eng::Transform* at = t && !t->transform().children().empty() ? t->transform().children().front() : nullptr;
  if (!at && t) at = &t->transform();
  if (auto* agent = d->getComponent<eng::NavAgent>(); agent && at) {
    agent->speed = 3.0f;
    agent->setDestination(at->position());
  } else if (!at) {
    enemy::reportUnusable(*this, "no toy to lure the dog to");
  }
  if (auto* bark = d->getComponent<eng::SoundSource>()) bark->play();
  if (lureTime > 0) callLater("ReturnDog", lureTime);
}

void RedirectDog::ReturnDog() {
  eng::GameObject* d = dog.get();
  auto* c = d ? d->getComponent<DogController>() : nullptr;
  if (!c) return;
  // The index steps back because moving on adds one in a patrol that goes in order: a dog heading
  // for 3 is set to 2 and gets 3 again, and 0 becomes -1, which leads to 0.
  c->isDistracted = false;
  // Back to the stop it was heading for.
  if (c->nextLocation > 0) --c->nextLocation;
  else c->nextLocation = -1;
  c->redowayPointsMovement(0);
}

GLOOM_COMPONENT(RedirectDog, eng::Component);
