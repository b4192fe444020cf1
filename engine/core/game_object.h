#pragma once
// Game objects: a name, a tag, a layer, an active flag, a Transform and the components on it.
// Objects are created and destroyed through the World; they are never freed by hand.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // Layers are numbers 0..31; names live in the project settings (the physics module maps them).
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs activation or deactivation calls synchronously, for this object and its descendants.
  void setActive(bool on);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  // A template (prototype) object never runs lifecycle calls and is invisible to look-ups; it is
  // only copied with World::instantiate.
  bool isPrototype() const { return prototype_; }
  bool keptAcrossLoads() const { return kept_; }
  bool destroyPending() const { return destroyPending_; }

  // ---- components ----
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // Adds a component of a registered type; null (and an error on the log) if it cannot be created.
  Component* addComponent(const TypeInfo& type);
  Component* addComponent(std::string_view typeName);

  // First component of type T (including Transform), or null.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = as<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = as<T>(*c)) out.push_back(t);
    return out;
  }
  Component* getComponent(const TypeInfo& type) const;
  // Searches this object and its descendants depth first; by default only active ones.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_->children()) {
      if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removes a component at the end of the frame (its deactivation call runs at once).
  void removeComponent(Component& c);

 private:
  friend class World;
  friend class Component;
  friend class Transform;

  // The component as a T, or null. A component of a registered type is answered from the registry
  // (its type and bases), which is several times cheaper than dynamic_cast in per-frame look-ups.
  template <class T>
  static T* as(Component& c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      static const TypeInfo* const wanted = TypeRegistry::instance().find(typeid(T));
      if (wanted)
        if (const TypeInfo* t = c.typeInfo()) return t->isA(wanted) ? static_cast<T*>(&c) : nullptr;
    }
    return dynamic_cast<T*>(&c);
  }
  GameObject(World& w, std::string name, bool prototype);

  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
    for (auto* c : getComponents<T>()) out.push_back(c);
    for (Transform* ch : transform_->children()) ch->gameObject().collectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool prototype_ = false;
  bool kept_ = false;
  bool destroyPending_ = false;
  bool everActive_ = false;
  uint64_t seq_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace eng
