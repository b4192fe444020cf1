/*
 * Resolves a call described by text at the moment it is made: the live target, then its
 * components, then each one's reflected method and converted argument. A missing target or an
 * unknown component type ends the call, while a bad argument fails only that component and lets
 * the loop go on.
 */
#include "engine/ui/bound_call.h"

#include "engine/core/arguments.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace eng {

bool BoundCall::invoke(const std::string& context) const {
  GameObject* obj = target.get();
  std::string where = context + " calls \"" + method + "\"";
  if (!obj) {
    log::error(where + ": its target object is missing or destroyed");
    return false;
  }
  where += " on \"" + obj->name() + "\"";
  bool any = false, ok = true;
  // References are gathered first because a called method may add or destroy components during the
  // loop; those gone by their turn are skipped.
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
    if (!argumentFromText(argument, m->arg, arg)) {
      log::error(where + ": \"" + argument + "\" is not a valid " + toText(m->arg) + " argument (expected " +
                 argumentExpected(m->arg) + ")");
      ok = false;
      continue;
    }
    // The call stands before `&& ok` so that an earlier failure cannot short-circuit it.
    ok = c->call(method, arg) && ok;
    // A named type stops at its first component that gets called; one rejected for its argument
    // does not stop the search.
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
