/*
 * Looks up component types, their fields and their methods, and supplies the value-type
 * descriptions and argument conversions that go with them. Types are added while static objects
 * are being constructed, when a base may not have registered yet, so add only records the base's
 * type_index and marks the registry dirty. The next find or all call links the base pointers and
 * fills in inherited execution orders; walks up the base chain rely on that having happened. The
 * registry, the descriptions and the primitive table are function-local statics, so they exist as
 * soon as a registrar first needs them.
 */
#include "engine/core/reflect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

const FieldDesc* TypeDesc::findField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// Walks from this type towards its root, so a field declared again under the same name in a
// derived type hides the base's.
const FieldDesc* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodDesc* TypeInfo::findMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const MethodDesc* TypeInfo::findMethod(const MemberKey& k) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.member == k) return &m;
  return nullptr;
}

// Collects the chain from derived to base, then reads it backwards to put base fields first. The
// pointers aim into each type's fields vector, so adding a field to a type afterwards can
// invalidate them.
std::vector<const FieldDesc*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldDesc*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type, std::type_index base) {
  // Scene data names a type by its bare class name.
  auto colon = name.rfind("::");
  // Skips both colons: "game::ui::Door" is stored as "Door".
  if (colon != std::string::npos) name = name.substr(colon + 2);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->baseType = base;
  // byName_ owns the entry and byType_ only points at it. The entry sits on the heap, so the
  // returned reference survives rehashing as later types are added.
  TypeInfo* raw = info.get();
  byName_[name] = std::move(info);
  byType_[type] = raw;
  dirty_ = true;
  return *raw;
}

void TypeRegistry::resolve() {
  if (!dirty_) return;
  for (auto& [n, info] : byName_) {
    auto it = byType_.find(info->baseType);
    info->base = it == byType_.end() ? nullptr : it->second;
  }
  // A type without an order of its own runs with its base's.
  for (auto& [n, info] : byName_) {
    if (info->executionOrderSet) continue;
    // Copies the nearest explicit order but leaves executionOrderSet false, so the map's iteration
    // order does not matter: if only a root type sets 10, its child and grandchild both walk up to
    // the root and get 10.
    for (const TypeInfo* b = info->base; b; b = b->base) {
      if (b->executionOrderSet) {
        info->executionOrder = b->executionOrder;
        break;
      }
    }
  }
  dirty_ = false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  resolve();
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index t) {
  resolve();
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid on a reference to a polymorphic object yields its dynamic type, so a plain Component&
// still finds the derived class's entry.
const TypeInfo* TypeRegistry::of(const Component& c) { return find(typeid(c)); }

std::vector<const TypeInfo*> TypeRegistry::all() {
  resolve();
  std::vector<const TypeInfo*> out;
  for (auto& [n, info] : byName_) out.push_back(info.get());
  return out;
}

std::string describe(const Value& v) {
  struct V {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + toText(f); }
    std::string operator()(bool b) const { return std::string("bool ") + toText(b); }
    std::string operator()(const std::string& s) const { return "string \"" + s + "\""; }
    std::string operator()(const Ref<Object>& r) const {
      if (auto* g = dynamic_cast<GameObject*>(r.get())) return "object \"" + g->name() + "\"";
      return r ? "object" : "null object";
    }
  };
  return std::visit(V{}, v);
}

const char* toText(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "?";
}

namespace detail {

TypeDesc* newDesc(FieldKind kind, std::string name) {
  // Descriptions live for the process; a deque keeps their addresses stable.
  static std::deque<TypeDesc> store;
  store.emplace_back();
  store.back().kind = kind;
  store.back().name = std::move(name);
  return &store.back();
}

// The table is indexed by the enum value, so its order must match the first ten FieldKind entries,
// Bool to Rect: Quat is 7 and picks "rotation". The later kinds have no row and must not be
// passed.
const TypeDesc* primitive(FieldKind kind) {
  static const TypeDesc* table[] = {
      newDesc(FieldKind::Bool, "bool"),   newDesc(FieldKind::Int, "int"),     newDesc(FieldKind::Float, "float"),
      newDesc(FieldKind::String, "string"), newDesc(FieldKind::Vec2, "vec2"), newDesc(FieldKind::Vec3, "vec3"),
      newDesc(FieldKind::Vec4, "vec4"),   newDesc(FieldKind::Quat, "rotation"), newDesc(FieldKind::Color, "color"),
      newDesc(FieldKind::Rect, "rect"),
  };
  return table[static_cast<int>(kind)];
}

std::string demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // The demangler returns a malloc'd buffer, so it is copied before being freed. On failure the
  // raw name is kept.
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  // Scene data and messages use the bare class name.
  auto pos = out.rfind("::");
  // Template names stay whole, because the last "::" may lie inside the arguments:
  // "eng::Box<eng::Item>" would be cut to "Item>".
  if (pos != std::string::npos && out.find('<') == std::string::npos) out = out.substr(pos + 2);
  return out;
}

bool convertArg(const Value& v, int& out) {
  if (auto* i = std::get_if<int>(&v)) {
    out = *i;
    return true;
  }
  return false;
}
// An int is widened, so 3 arrives as 3.0. The int overload refuses a float, so no fraction is
// dropped silently.
bool convertArg(const Value& v, float& out) {
  if (auto* f = std::get_if<float>(&v)) {
    out = *f;
    return true;
  }
  if (auto* i = std::get_if<int>(&v)) {
    out = static_cast<float>(*i);
    return true;
  }
  return false;
}
bool convertArg(const Value& v, bool& out) {
  if (auto* b = std::get_if<bool>(&v)) {
    out = *b;
    return true;
  }
  return false;
}
bool convertArg(const Value& v, std::string& out) {
  if (auto* s = std::get_if<std::string>(&v)) {
    out = *s;
    return true;
  }
  return false;
}
// No argument and an empty reference both convert to a null object and count as success. A
// component stands for the object it is attached to, or null when detached; other kinds of object
// are refused.
bool convertArg(const Value& v, GameObject*& out) {
  if (std::holds_alternative<std::monostate>(v)) {
    out = nullptr;
    return true;
  }
  if (auto* r = std::get_if<Ref<Object>>(&v)) {
    Object* o = r->get();
    if (!o) {
      out = nullptr;
      return true;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      out = g;
      return true;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
      out = c->attached() ? &c->gameObject() : nullptr;
      return true;
    }
  }
  return false;
}

}  // namespace detail
}  // namespace eng
