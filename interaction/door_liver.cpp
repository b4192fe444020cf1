/*
 * Works the lever in two steps: onCollection withdraws the button and highlight and tips the
 * panel, then openDoor runs a second later, when the tip is done. The trigger handlers only make
 * and withdraw the offer. openDoor reaches the door's DoorManual either through the named house
 * door or upwards from a pivot that is already set.
 */
#include "interaction/door_liver.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "interaction/door_manual.h"
#include "interaction/interaction_highlight.h"

void DoorLiver::reflect(eng::TypeBuilder<DoorLiver>& t) {
  t.field("secretDoor", &DoorLiver::secretDoor)
      .field("panel", &DoorLiver::panel)
      .field("interactionBtn", &DoorLiver::interactionBtn)
      .method("onCollection", &DoorLiver::onCollection)
      .method("openDoor", &DoorLiver::openDoor);
}

void DoorLiver::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (eng::GameObject* b = interactionBtn.get()) b->setActive(true);
  InteractionHighlight::set(&gameObject(), true);
}

void DoorLiver::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (eng::GameObject* b = interactionBtn.get()) b->setActive(false);
  InteractionHighlight::set(&gameObject(), false);
}

void DoorLiver::onCollection() {
  if (eng::GameObject* b = interactionBtn.get()) b->setActive(false);
  InteractionHighlight::set(&gameObject(), false);
  if (eng::GameObject* p = panel.get()) eng::tween::localRotateTo(p->transform(), {-38, 0, 0}, 1.0f);
  // The string must match the method name registered in reflect, so rename both together.
  callLater("openDoor", 1.0f);
}

void DoorLiver::openDoor() {
  DoorManual* manual = nullptr;
  if (!secretDoor)
    if (eng::GameObject* d = world().find(kHouseSecretDoor))
      if ((manual = d->getComponent<DoorManual>())) secretDoor = manual->doorPivot;
  // Also taken on a second pull: the first one stored the pivot in `secretDoor`, so the search by
  // name is skipped and `manual` is still null here.
  if (!manual && secretDoor) manual = secretDoor->getComponentInParent<DoorManual>();
  // The pivot is turned directly, so the door's own opening angle, sound and HUD buttons play no
  // part.
  if (eng::GameObject* s = secretDoor.get()) eng::tween::localRotateTo(s->transform(), {0, 90, 0}, 1.0f);
  // Open for the player's walk and for Gloomling's volumes too.
  if (manual) manual->isOpen = true;
}

GLOOM_COMPONENT(DoorLiver, Collectable);
