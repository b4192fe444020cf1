#pragma once
// Run-time listeners of a widget event (a button's click, a slider's change, a joystick's move).
//
// add() returns an id for remove(); removeAll() drops every run-time listener (calls bound in scene
// data live elsewhere and stay). Raising calls the listeners over a snapshot taken when the raise
// starts, so a listener may add or remove listeners, itself included; one removed during the raise
// is not called after its removal. A listener tied to an owner is skipped, and dropped, once the
// owner is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {

struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId add(Fn fn, const Object* owner = nullptr) {
    auto e = std::make_shared<Entry>();
    e->id = ++next_;
    e->fn = std::move(fn);
    if (owner) {
      e->owner = owner->handle();
      e->owned = true;
    }
    entries_.push_back(e);
    return {e->id};
  }
  bool remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id.value) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
      }
    return false;
  }
  // Removes every listener tied to this owner; returns how many.
  size_t removeOwnedBy(const Object* owner) {
    size_t n = 0;
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
      if (!e->owned || e->owner != owner->handle()) return false;
      e->removed = true;
      ++n;
      return true;
    });
    return n;
  }
  void removeAll() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void raise(Args... args) {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    bool dead = false;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owned && !HandleTable::resolve(e->owner)) {
        dead = true;
        continue;
      }
      e->fn(args...);
    }
    if (dead)
      std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->owned && !HandleTable::resolve(e->owner); });
  }

  // A copied widget starts with no run-time listeners: they belong to whoever added them.
  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

 private:
  struct Entry {
    uint64_t id = 0;
    Fn fn;
    Handle owner;
    bool owned = false;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t next_ = 0;
};

}  // namespace eng
