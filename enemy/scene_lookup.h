#pragma once
// Small look-ups the enemy components share: a component on the object with a tag, and the first
// component of a type known only by its registered name (parts of the game that may not be in a
// build, reached through their methods by name).

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace enemy {

template <class T>
T* onTagged(eng::World& w, std::string_view tag) {
  eng::GameObject* o = w.findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}

// The first component, on an active object, whose registered type is `typeName`.
inline eng::Component* firstOfTypeNamed(eng::World& w, std::string_view typeName) {
  return w.findObjectOfType(typeName);
}

}  // namespace enemy
