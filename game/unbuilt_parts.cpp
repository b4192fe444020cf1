#include "game/unbuilt_parts.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace unbuilt {

bool callFirst(eng::World& w, const Call& c, const eng::Value& arg) {
  eng::Component* target = w.findObjectOfType(c.type);
  return target && target->call(c.method, arg);
}

int callEach(eng::World& w, const Call& c, const eng::Value& arg) {
  int n = 0;
  for (eng::Component* target : w.findObjectsOfType(c.type))
    if (target->call(c.method, arg)) ++n;
  return n;
}

bool callOn(eng::GameObject& o, const Call& c, const eng::Value& arg) {
  const eng::TypeInfo* type = eng::TypeRegistry::instance().find(c.type);
  if (!type) return false;  // not in this build: no component can be one
  for (const auto& comp : o.components())
    if (comp->typeInfo() && comp->typeInfo()->isA(type)) return comp->call(c.method, arg);
  return false;
}

}  // namespace unbuilt
