/*
 * Implements the parts of a game object that involve its world or the type registry. Changes are
 * stored on the object first and then reported to the world, though prototypes do not report tag
 * or active changes. Components added here by type pass through attach, which gives them their
 * owner.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& w, std::string name, bool prototype)
    : world_(&w), name_(std::move(name)), prototype_(prototype) {}

GameObject::~GameObject() {
  // Components go first (the Transform last) so that nothing sees a half-destroyed object.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  // The world is told after tag_ has changed, so the old value is saved to pass along.
  std::string old = std::move(tag_);
  tag_ = std::move(t);
  if (!prototype_) world_->tagChanged(*this, old);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (!prototype_) world_->onActiveChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner and the list entry must be in place before componentAttached, so that the world can
  // reach the object through the component.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  world_->componentAttached(ref);
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) {
    log::error("component type \"" + type.name + "\" cannot be created (it is abstract or has no default constructor)");
    return nullptr;
  }
  auto c = type.create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::instance().find(typeName);
  if (!t) {
    log::error("unknown component type \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  return addComponent(*t);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (auto& c : components_) {
    if (c->destroyPending_) continue;
    const TypeInfo* t = c->typeInfo();
    if (t && t->isA(&type)) return c.get();
  }
  return nullptr;
}

void GameObject::removeComponent(Component& c) {
  // transform() dereferences transform_ without a check, so an object has to keep its Transform.
  if (&c == transform_) {
    log::error("the Transform of \"" + name_ + "\" cannot be removed");
    return;
  }
  world_->destroyComponent(c);
}

}  // namespace eng
