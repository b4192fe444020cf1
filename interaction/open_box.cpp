/*
 * Shows a prompt when the player's camera enters the volume, and Open, also callable by its
 * registered name, carries out the opening in one go. Each step checks its own object, so a
 * missing one does not hold back the rest.
 */
#include "interaction/open_box.h"

#include "engine/animation/clip_player.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "hints/hint_manager.h"

void OpenBox::reflect(eng::TypeBuilder<OpenBox>& t) {
  t.field("Canvas", &OpenBox::Canvas)
      .field("Crowbar", &OpenBox::Crowbar)
      .field("particle", &OpenBox::particle)
      .method("Open", &OpenBox::Open);
}

void OpenBox::onTriggerEnter(eng::Component& other) {
  if (other.gameObject().compareTag("PlayerCam") && Canvas) Canvas->setActive(true);
}

void OpenBox::onTriggerLeave(eng::Component&) {
  if (Canvas) Canvas->setActive(false);
}

void OpenBox::Open() {
  if (eng::GameObject* h = world().findWithTag("Hint"))
    if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
  if (auto* clip = getComponent<eng::ClipPlayer>()) clip->setEnabled(true);
  // Hidden here directly, because the collider that would report the player leaving is switched
  // off next.
  if (Canvas) Canvas->setActive(false);
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(false);
  if (Crowbar) Crowbar->setActive(true);
  if (particle) particle->setActive(false);
}

GLOOM_COMPONENT(OpenBox, eng::Component);
