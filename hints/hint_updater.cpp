/*
 * Moves the level's guidance on by one step when an object with the expected tag enters. The tag
 * comes from the virtual arrivingTag, so a subclass changes who counts without repeating the
 * logic.
 */
#include "hints/hint_updater.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void HintUpdater::reflect(eng::TypeBuilder<HintUpdater>& t) {
  t.field("shouldUpdateHint", &HintUpdater::shouldUpdateHint)
      .field("nextObj", &HintUpdater::nextObj)
      .field("currentObj", &HintUpdater::currentObj);
}

void HintUpdater::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(arrivingTag())) return;
  // Set before the calls below, so a further entry cannot advance the bar twice.
  fired_ = true;
  if (shouldUpdateHint)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
      if (auto* hm = h->getComponent<HintManager>()) hm->UpdateInstruction();
  // The swap does not depend on the bar: it happens even when no hint manager is found.
  if (eng::GameObject* n = nextObj.get()) n->setActive(true);
  if (eng::GameObject* c = currentObj.get()) c->setActive(false);
  if (auto* col = getComponent<eng::Collider>()) col->setEnabled(false);
}

GLOOM_COMPONENT(HintUpdater, eng::Component);
