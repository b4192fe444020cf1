/*
 * Implements the component's side of enabling, calls by name, delayed calls and routines, mostly
 * by forwarding to the world of the owning object. The registered type is looked up once, and its
 * method table then answers calls by name. A detached component has no world: delayed calls and
 * routines are refused or ignored, while transform(), world() and time() require an owner.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

// typeResolved_ is kept apart from type_ so that a null result, meaning an unregistered type, is
// remembered too and not looked up again.
const TypeInfo* Component::typeInfo() const {
  if (!typeResolved_) {
    type_ = TypeRegistry::instance().of(*this);
    typeResolved_ = true;
  }
  return type_;
}

std::string Component::typeName() const {
  if (const TypeInfo* t = typeInfo()) return t->name;
  return detail::demangle(typeid(*this).name());
}

static std::string where(const Component& c) {
  return c.typeName() + (c.attached() ? " on \"" + c.gameObject().name() + "\"" : std::string(" (detached)"));
}

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // In these states only the flag changes and no lifecycle call runs.
  if (!owner_ || owner_->isPrototype() || destroyPending_) return;
  World& w = owner_->world();
  if (on) {
    if (owner_->activeInHierarchy()) {
      if (!created_) {
        // Set before the hook, so that toggling the enabled flag inside onCreate cannot run it a
        // second time.
        created_ = true;
        onCreate();
      }
      // onCreate may itself have disabled the component, activated it or deactivated its object,
      // so all three are checked afresh.
      if (enabled_ && !activated_ && owner_->activeInHierarchy()) w.activateComponent(*this);
    }
  } else if (activated_) {
    w.deactivateComponent(*this);
  }
}

bool Component::call(std::string_view method, const Value& arg) {
  const TypeInfo* t = typeInfo();
  const MethodDesc* m = t ? t->findMethod(method) : nullptr;
  if (!m) {
    log::error(where(*this) + " has no method \"" + std::string(method) + "\" that can be called by name");
    return false;
  }
  if (!m->invoke(*this, arg)) {
    log::error("method \"" + std::string(method) + "\" of " + where(*this) + " takes " + toText(m->arg) + ", not " +
               describe(arg));
    return false;
  }
  return true;
}

bool Component::callLater(std::string_view method, float delay) {
  if (!owner_) return false;
  return owner_->world().calls().schedule(*this, method, delay);
}
bool Component::callLaterMember(const MemberKey& method, float delay) {
  const TypeInfo* t = typeInfo();
  const MethodDesc* m = t ? t->findMethod(method) : nullptr;
  if (!m) {
    log::error(where(*this) + ": callLater was given a method that is not registered to be called by name");
    return false;
  }
  return callLater(m->name, delay);
}
void Component::cancelCalls() {
  if (owner_) owner_->world().calls().cancelAll(*this);
}
// Matches by method name, so closures, which carry none, stay pending; the overload without a name
// drops those as well.
void Component::cancelCalls(std::string_view method) {
  if (owner_) owner_->world().calls().cancel(*this, method);
}
bool Component::isCallPending(std::string_view method) const {
  return owner_ && owner_->world().calls().pending(*this, method);
}
bool Component::isCallPending() const { return owner_ && owner_->world().calls().pending(*this); }

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_) {
    log::error("a routine cannot start on a detached " + typeName());
    return {};
  }
  return owner_->world().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle h) {
  if (owner_) owner_->world().routines().stop(h);
}
void Component::stopAllRoutines() {
  if (owner_) owner_->world().routines().stopAll(*this);
}

}  // namespace eng
