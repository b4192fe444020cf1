#include "hints/hint_updater.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

namespace {
HintManager* hints(eng::World& w) {
  eng::GameObject* h = w.findWithTag(Constant::TAG::HINT);
  return h ? h->getComponent<HintManager>() : nullptr;
}
}  // namespace

void HintUpdater::reflect(eng::TypeBuilder<HintUpdater>& t) {
  t.field("shouldUpdateHint", &HintUpdater::shouldUpdateHint)
      .field("nextObj", &HintUpdater::nextObj)
      .field("currentObj", &HintUpdater::currentObj);
}

void HintUpdater::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(arrivingTag())) return;
  fired_ = true;
  if (shouldUpdateHint)
    if (HintManager* hm = hints(world())) hm->UpdateInstruction();
  if (eng::GameObject* n = nextObj.get()) n->setActive(true);
  if (eng::GameObject* c = currentObj.get()) c->setActive(false);
  if (auto* col = getComponent<eng::Collider>()) col->setEnabled(false);
}

void Update_Hint::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  fired_ = true;
  if (HintManager* hm = hints(world())) hm->UpdateInstruction();
  gameObject().setActive(false);
}

void InstructionUpdateTrigger::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  fired_ = true;
  if (HintManager* hm = hints(world())) hm->UpdateInstruction();
  world().destroy(gameObject());
}

GLOOM_COMPONENT(HintUpdater, eng::Component);
GLOOM_COMPONENT(HintUpdaterByEnemy, HintUpdater);
GLOOM_COMPONENT(Update_Hint, eng::Component);
GLOOM_COMPONENT(InstructionUpdateTrigger, eng::Component);
