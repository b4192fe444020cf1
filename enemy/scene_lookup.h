#pragma once
// Small look-ups the enemy components share: a component on the object with a tag. (Parts of the
// game not built yet are reached through game/unbuilt_parts.h.)

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace enemy {

template <class T>
T* onTagged(eng::World& w, std::string_view tag) {
  eng::GameObject* o = w.findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace enemy
