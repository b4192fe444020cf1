/*
 * Advances the instruction bar once when the player enters, then removes its own object from the
 * world.
 */
#include "hints/instruction_update_trigger.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "hints/hint_manager.h"

void InstructionUpdateTrigger::onTriggerEnter(eng::Component& other) {
  if (fired_ || !other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // Set first, so another entry before the object is gone cannot skip an instruction.
  fired_ = true;
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hm = h->getComponent<HintManager>()) hm->UpdateInstruction();
  world().destroy(gameObject());
}

GLOOM_COMPONENT(InstructionUpdateTrigger, eng::Component);
