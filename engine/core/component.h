#pragma once
// Components: the behaviour attached to game objects, and the lifecycle the world runs them through.
//
// Lifecycle (see docs/ARCHITECTURE.md for the whole set of rules):
//  - onCreate: once, when the object is first active in the hierarchy (for objects inactive at load,
//    at their first activation), whether or not the component is enabled. Within one batch (a scene
//    load, an instantiate, one setActive) every onCreate runs before any onActivate.
//  - onActivate / onDeactivate: each time the component becomes, or stops being, active and enabled
//    (object active in the hierarchy and component enabled). Synchronous, inside the call that caused
//    it. Deactivating the object stops the component's routines; disabling the component does not.
//  - onFirstFrame: once, before the first onFrame, in the frame's first-frame pass, only while active
//    and enabled; never for a component whose object is already pending destruction.
//  - onFrame / onLateFrame / onPhysicsStep: while active and enabled, after onFirstFrame.
//  - onDestroy: when the object (or the component) is actually destroyed at the end of the frame.
//  - Collision and visibility hooks are filled by the physics and render modules.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Time;

// A solid contact reported by the physics module: the other collider and where they touched.
struct Contact {
  Component* other = nullptr;  // the other collider component
  Vec3 point;
  Vec3 normal;
  Vec3 relativeVelocity;
};

class Component : public Object {
 public:
  Component() = default;
  // Copies are fresh components: the copy is not attached and has run no lifecycle call. It keeps
  // the enabled flag and what kind of component it is.
  Component(const Component& o) : Object(o), enabled_(o.enabled_), isTransform_(o.isTransform_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;
  bool attached() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const { return activated_; }
  bool created() const { return created_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }

  // The registered type (most derived); null for types that never registered.
  const TypeInfo* typeInfo() const;
  std::string typeName() const;

  // ---- lifecycle hooks ----
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onDestroy() {}
  // Trigger volumes: `other` is the other collider component. Both objects of a pair hear it.
  virtual void onTriggerEnter(Component& other) { (void)other; }
  virtual void onTriggerLeave(Component& other) { (void)other; }
  virtual void onContact(const Contact& contact) { (void)contact; }
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}

  // ---- calls by name ----
  // Calls a registered method now. An unknown name or an argument that does not fit is logged as an
  // error and returns false.
  bool call(std::string_view method, const Value& arg = {});
  // Calls a registered parameterless method after `delay` seconds of scaled game time (0: next
  // frame). It survives deactivation and runs on an inactive object; destroy and cancel stop it.
  bool callLater(std::string_view method, float delay);
  // The same by member pointer (`callLater(&Hud::ShowHitOverlay, 1.2f)`): it resolves to the name the
  // method was registered under, so a misspelt or renamed method is a compile error, not a silent
  // no-op. A method that was never registered is logged and returns false.
  template <class R, class K>
  bool callLater(R (K::*method)(), float delay) {
    static_assert(std::is_base_of_v<Component, K>, "callLater takes a component's method");
    return callLaterMember(MemberKey::of(method), delay);
  }
  void cancelCalls();
  void cancelCalls(std::string_view method);
  bool isCallPending(std::string_view method) const;
  bool isCallPending() const;

  // ---- routines ----
  // Starts a routine owned by this component. Refused (logged, null handle) while the object is
  // inactive.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

  // ---- conveniences ----
  template <class T>
  T* getComponent() const;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineManager;
  friend class CallScheduler;
  friend class Transform;

  bool callLaterMember(const MemberKey& method, float delay);

  GameObject* owner_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  mutable bool typeResolved_ = false;
  uint64_t seq_ = 0;  // creation order, for stable ordering
  int order_ = 0;     // execution order of the type
  uint32_t hooks_ = kHookAll;
  uint32_t callEpoch_ = 0;
  uint32_t routineCount_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool activated_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool isTransform_ = false;
};

template <class C>
uint32_t hooksOf() {
  uint32_t h = 0;
  if constexpr (!std::is_same_v<decltype(&C::onFrame), void (Component::*)()>) h |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&C::onLateFrame), void (Component::*)()>) h |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&C::onPhysicsStep), void (Component::*)()>) h |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&C::onFirstFrame), void (Component::*)()>) h |= kHookFirstFrame;
  return h;
}

}  // namespace eng
