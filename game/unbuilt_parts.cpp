/*
 * Reaches components by type, method and field name through reflection, so callers need no header
 * of the target type. Calls go from a lookup in the world or on one object to the component's own
 * call, while the field helpers find a descriptor and check its kind before they touch memory. A
 * missing component gives false, 0 or null without a log from here; the two setters log a field
 * that is absent or of the wrong kind.
 */
#include "game/unbuilt_parts.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace unbuilt {

namespace {
// Starts at the component's own type and climbs through its bases, so inherited fields are found
// and the most derived match wins.
const eng::FieldDesc* fieldOf(const eng::Component& c, std::string_view field) {
  const eng::TypeInfo* t = c.typeInfo();
  for (; t; t = t->base)
    if (const eng::FieldDesc* f = t->findField(field)) return f;
  return nullptr;
}

// The object's name is added only for an attached component, so a message can be built for a
// detached one too.
std::string where(const eng::Component& c) {
  return c.typeName() + (c.attached() ? " on \"" + c.gameObject().name() + "\"" : std::string());
}
}  // namespace

bool callFirst(eng::World& w, const Call& c, const eng::Value& arg) {
  eng::Component* target = w.findObjectOfType(c.type);
  return target && target->call(c.method, arg);
}

// Refused calls are not counted: three components with one refusal give 2.
int callEach(eng::World& w, const Call& c, const eng::Value& arg) {
  int n = 0;
  for (eng::Component* target : w.findObjectsOfType(c.type))
    if (target->call(c.method, arg)) ++n;
  return n;
}

eng::Component* componentOn(eng::GameObject& o, std::string_view type) {
  const eng::TypeInfo* t = eng::TypeRegistry::instance().find(type);
  if (!t) return nullptr;  // not in this build: no component can be one
  // Components of a derived type match too, and the first in the object's list wins.
  for (const auto& comp : o.components())
    if (comp->typeInfo() && comp->typeInfo()->isA(t)) return comp.get();
  return nullptr;
}

bool callOn(eng::GameObject& o, const Call& c, const eng::Value& arg) {
  eng::Component* target = componentOn(o, c.type);
  return target && target->call(c.method, arg);
}

bool callOn(eng::Component& target, const Call& c, const eng::Value& arg) { return target.call(c.method, arg); }

std::vector<eng::Component*> componentsOf(eng::World& w, std::string_view type) { return w.findObjectsOfType(type); }

bool setBool(eng::Component& c, const Field& f, bool value) {
  const eng::FieldDesc* d = fieldOf(c, f.field);
  // The kind must be known before the raw cast below, which would otherwise write a bool over a
  // value of another type.
  if (!d || d->type->kind != eng::FieldKind::Bool) {
    eng::log::error(where(c) + " has no bool field \"" + std::string(f.field) + "\"");
    return false;
  }
  *static_cast<bool*>(d->access(&c)) = value;
  return true;
}

bool setBoolOnFirst(eng::World& w, const Field& f, bool value) {
  const std::vector<eng::Component*> all = componentsOf(w, f.type);
  return !all.empty() && setBool(*all.front(), f, value);
}

bool setRef(eng::Component& c, const Field& f, eng::Object* target) {
  const eng::FieldDesc* d = fieldOf(c, f.field);
  // The kind is tested before the descriptor's setRef is asked to store; if that refuses the
  // target, the result is the same log line and false.
  if (!d || (d->type->kind != eng::FieldKind::ObjectRef && d->type->kind != eng::FieldKind::ComponentRef) ||
      !d->type->setRef(d->access(&c), target)) {
    eng::log::error(where(c) + " has no reference field \"" + std::string(f.field) + "\" for that object");
    return false;
  }
  return true;
}

bool listHas(const eng::Component& c, const Field& f, std::string_view item) {
  const eng::FieldDesc* d = fieldOf(c, f.field);
  if (!d || d->type->kind != eng::FieldKind::List || d->type->element->kind != eng::FieldKind::String) return false;
  // The const is cast away only to get through the accessor; the list is read here and not
  // changed.
  void* list = d->access(const_cast<eng::Component*>(&c));
  const size_t n = d->type->size(list);
  for (size_t i = 0; i < n; ++i)
    if (*static_cast<const std::string*>(d->type->at(list, i)) == item) return true;
  return false;
}

}  // namespace unbuilt
