#pragma once
// What the tutorial steps share: the hint manager, the player's hub, the level number in event names.

#include <string>

#include "engine/core/world.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "player/player_controller.h"

namespace tutorial {

inline HintManager* hints(eng::World& w) {
  eng::GameObject* h = w.findWithTag(Constant::TAG::HINT);
  return h ? h->getComponent<HintManager>() : nullptr;
}

inline void advance(eng::World& w) {
  if (HintManager* hm = hints(w)) hm->UpdateInstruction();
}

inline PlayerController* player(eng::World& w) {
  eng::GameObject* p = w.findWithTag(Constant::TAG::PLAYER);
  PlayerController* pc = p ? p->getComponent<PlayerController>() : nullptr;
  return pc ? pc : w.findObjectOfType<PlayerController>();
}

inline std::string level() { return "Level" + std::to_string(Constant::CurrLevel); }

// Whether the player is being guided to a hint (its arrow is up).
inline bool guiding(eng::World& w) {
  PlayerController* pc = player(w);
  eng::GameObject* arrow = pc ? pc->origin.get() : nullptr;
  return arrow && arrow->activeInHierarchy();
}

}  // namespace tutorial
