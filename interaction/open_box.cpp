#include "interaction/open_box.h"

#include "engine/animation/clip_player.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void OpenBox::reflect(eng::TypeBuilder<OpenBox>& t) {
  t.field("Canvas", &OpenBox::Canvas)
      .field("Crowbar", &OpenBox::Crowbar)
      .field("particle", &OpenBox::particle)
      .method("Open", &OpenBox::Open);
}

void OpenBox::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (eng::GameObject* c = Canvas.get()) c->setActive(true);
}

void OpenBox::onTriggerLeave(eng::Component&) {
  if (eng::GameObject* c = Canvas.get()) c->setActive(false);
}

void OpenBox::Open() {
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
  if (auto* clip = getComponent<eng::ClipPlayer>()) clip->setEnabled(true);
  if (eng::GameObject* c = Canvas.get()) c->setActive(false);
  if (auto* col = getComponent<eng::Collider>()) col->setEnabled(false);
  if (eng::GameObject* c = Crowbar.get()) c->setActive(true);
  if (eng::GameObject* p = particle.get()) p->setActive(false);
}

GLOOM_COMPONENT(OpenBox, eng::Component);
