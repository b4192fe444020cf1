#pragma once
// Multicast events of argument-less callbacks.
//
// Raising calls the handlers over a snapshot of the list taken when the raise starts, so handlers
// may add or remove handlers (themselves included) while it runs. A handler tied to an owner is
// skipped, and dropped, once its owner is destroyed: a static event never calls into a dead scene.

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Event {
 public:
  using Callback = std::function<void()>;
  // A copy (a component copied by instantiate) starts with no subscribers: they subscribed to the
  // original. Assigning keeps the target's own.
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
  };

  Subscription add(Callback cb, const Object* owner = nullptr) {
    auto e = std::make_shared<Entry>();
    e->id = ++nextId_;
    e->cb = std::move(cb);
    if (owner) {
      e->owner = owner->handle();
      e->owned = true;
    }
    entries_.push_back(std::move(e));
    return {entries_.back()->id};
  }

  // Subscribes a method of an object; remove(obj, method) takes it off again.
  template <class T>
  Subscription add(T* obj, void (T::*method)()) {
    Subscription s = add([obj, method] { (obj->*method)(); }, obj);
    Entry& e = *entries_.back();
    e.hasKey = true;
    static_assert(sizeof(method) <= sizeof(e.key));
    std::memset(e.key, 0, sizeof(e.key));
    std::memcpy(e.key, &method, sizeof(method));
    return s;
  }

  void remove(Subscription s) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == s.id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }
  // Removes one subscription of this object's method (the most recent), as a delegate list would.
  template <class T>
  void remove(T* obj, void (T::*method)()) {
    unsigned char key[sizeof(Entry::key)];
    std::memset(key, 0, sizeof(key));
    std::memcpy(key, &method, sizeof(method));
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      Entry& e = **it;
      if (e.hasKey && e.owned && e.owner == static_cast<const Object*>(obj)->handle() &&
          std::memcmp(e.key, key, sizeof(key)) == 0) {
        e.removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  void raise() {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    bool sawDead = false;
    for (auto& e : snapshot) {
      if (e->owned && !HandleTable::resolve(e->owner)) {
        sawDead = true;
        continue;
      }
      e->cb();
    }
    if (sawDead) {
      std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
        return e->owned && !HandleTable::resolve(e->owner);
      });
    }
  }
  void operator()() { raise(); }

 private:
  struct Entry {
    uint64_t id = 0;
    Callback cb;
    Handle owner;
    bool owned = false;
    bool removed = false;
    bool hasKey = false;
    unsigned char key[16];
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
};

}  // namespace eng
