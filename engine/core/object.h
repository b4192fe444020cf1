#pragma once
// Identity of engine objects and weak references to them.
//
// Every GameObject and Component is an Object with a handle in a process-wide table. A Ref<T> holds
// only that handle; once the object is destroyed its slot's generation moves on and every Ref to it
// reads as null. Components keep references to each other only through Ref, never raw pointers
// that outlive a frame.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  explicit constexpr operator bool() const { return index != 0; }
};

// Main-thread only, like the rest of the object model.
class HandleTable {
 public:
  static Handle acquire(Object* obj);
  static void release(Handle h);
  static Object* resolve(Handle h) {
    auto& s = slots();
    if (h.index == 0 || h.index >= s.size()) return nullptr;
    const Slot& slot = s[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

class Object {
 public:
  Object() : handle_(HandleTable::acquire(this)) {}
  // A copy is a new object: it gets an identity of its own.
  Object(const Object&) : handle_(HandleTable::acquire(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { HandleTable::release(handle_); }

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// A weak reference. Reads as null once the target is destroyed. Comparing two refs compares targets.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p), h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
  Ref(T& p) : p_(&p), h_(static_cast<const Object&>(p).handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (p_ && HandleTable::resolve(h_)) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    p_ = nullptr;
    h_ = {};
  }

  Handle handle() const { return h_; }
  // A ref from a bare handle; null if the handle is dead or the object is not a T.
  static Ref fromHandle(Handle h) {
    Object* o = HandleTable::resolve(h);
    if constexpr (std::is_same_v<T, Object>) {
      return Ref(o);
    } else {
      return Ref(o ? dynamic_cast<T*>(o) : nullptr);
    }
  }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* p_ = nullptr;
  Handle h_;
};

}  // namespace eng
