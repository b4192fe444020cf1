/*
 * Advances the instruction on the camera's first entry and then switches its own object off.
 */
#include "hints/update_hint.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void Update_Hint::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  // Marked first, so a second entry cannot advance it again.
  fired_ = true;
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hm = h->getComponent<HintManager>()) hm->UpdateInstruction();
  gameObject().setActive(false);
}

GLOOM_COMPONENT(Update_Hint, eng::Component);
