/*
 * Reaches components, methods and fields through the type registry by name, so callers need no
 * header of the types they drive. Finding a component goes through the world, while the field
 * helpers share fieldOf() and check the field's kind before touching its memory.
 */
#include "interaction/by_name.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace interaction {

namespace {
const eng::FieldDesc* fieldOf(const eng::Component& c, std::string_view field) {
  const eng::TypeInfo* t = eng::TypeRegistry::instance().of(c);
  // The walk goes from the component's own type up through its bases, so inherited fields are
  // found and the most derived one wins.
  for (; t; t = t->base)
    if (const eng::FieldDesc* f = t->findField(field)) return f;
  return nullptr;
}
}  // namespace

std::vector<eng::Component*> componentsNamed(eng::World& w, std::string_view typeName) {
  return w.findObjectsOfType(typeName);
}

bool callFirst(eng::World& w, std::string_view typeName, std::string_view method, const eng::Value& arg) {
  eng::Component* c = w.findObjectOfType(typeName);
  if (!c) {
    eng::log::info(std::string(typeName) + " is not in this scene: " + std::string(method) + " skipped");
    return false;
  }
  // The result is that of the call itself, so false can also come from a component that was found.
  return c->call(method, arg);
}

bool setBoolField(eng::Component& c, std::string_view field, bool value) {
  const eng::FieldDesc* f = fieldOf(c, field);
  // The kind is checked first because the write below casts the field's raw address to bool*,
  // which would corrupt a field of another type.
  if (!f || f->type->kind != eng::FieldKind::Bool) {
    eng::log::error(c.typeName() + " on \"" + c.gameObject().name() + "\" has no bool field \"" +
                    std::string(field) + "\"");
    return false;
  }
  *static_cast<bool*>(f->access(&c)) = value;
  return true;
}

bool setRefField(eng::Component& c, std::string_view field, eng::Object* target) {
  const eng::FieldDesc* f = fieldOf(c, field);
  // The order matters: setRef() runs only on a field known to be a reference, and its own refusal
  // of the target counts as a failure too.
  if (!f || (f->type->kind != eng::FieldKind::ObjectRef && f->type->kind != eng::FieldKind::ComponentRef) ||
      !f->type->setRef(f->access(&c), target)) {
    eng::log::error(c.typeName() + " on \"" + c.gameObject().name() + "\" has no reference field \"" +
                    std::string(field) + "\" for that object");
    return false;
  }
  return true;
}

bool listHas(const eng::Component& c, std::string_view field, std::string_view item) {
  const eng::FieldDesc* f = fieldOf(c, field);
  // A missing field or one of another kind answers false without a log line, unlike the setters.
  if (!f || f->type->kind != eng::FieldKind::List || f->type->element->kind != eng::FieldKind::String) return false;
  // The accessor wants a mutable component; the list is only read here.
  void* list = f->access(const_cast<eng::Component*>(&c));
  const size_t n = f->type->size(list);
  for (size_t i = 0; i < n; ++i)
    if (*static_cast<const std::string*>(f->type->at(list, i)) == item) return true;
  return false;
}

}  // namespace interaction
