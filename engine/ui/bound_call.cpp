#include "engine/ui/bound_call.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace eng {

namespace {

bool convert(const std::string& text, ArgKind kind, Value& out) {
  switch (kind) {
    case ArgKind::None:
      out = {};
      return true;
    case ArgKind::String:
      out = text;
      return true;
    case ArgKind::Int: {
      int v = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || p != text.data() + text.size()) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || p != text.data() + text.size()) return false;
      out = v;
      return true;
    }
    case ArgKind::Bool:
      if (text == "true" || text == "True") out = true;
      else if (text == "false" || text == "False") out = false;
      else return false;
      return true;
    case ArgKind::Object:
      return false;
  }
  return false;
}

}  // namespace

bool BoundCall::invoke(const std::string& context) const {
  GameObject* obj = target.get();
  std::string where = context + " calls \"" + method + "\"";
  if (!obj) {
    log::error(where + ": its target object is missing or destroyed");
    return false;
  }
  where += " on \"" + obj->name() + "\"";
  bool any = false, ok = true;
  std::vector<Ref<Component>> comps;
  for (auto& c : obj->components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->destroyPending()) continue;
    const TypeInfo* ti = c->typeInfo();
    if (!ti) continue;
    if (!component.empty()) {
      const TypeInfo* want = TypeRegistry::instance().find(component);
      if (!want) {
        log::error(where + ": no component type \"" + component + "\"");
        return false;
      }
      if (!ti->isA(want)) continue;
    }
    const MethodDesc* m = ti->findMethod(method);
    if (!m) continue;
    any = true;
    Value arg;
    if (m->arg == ArgKind::None && !argument.empty()) {
      log::error(where + ": the method takes no argument, but \"" + argument + "\" is given");
      ok = false;
      continue;
    }
    if (!convert(argument, m->arg, arg)) {
      log::error(where + ": \"" + argument + "\" is not a valid " + toText(m->arg) + " argument");
      ok = false;
      continue;
    }
    ok = c->call(method, arg) && ok;
    if (!component.empty()) break;
  }
  if (!any) {
    log::error(where + ": no " + (component.empty() ? std::string("component") : "\"" + component + "\"") +
               " of the object has that method");
    return false;
  }
  return ok;
}

}  // namespace eng
