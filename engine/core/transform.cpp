/*
 * Stores an object's pose relative to its parent and derives world values by walking up the parent
 * chain. A pose write only marks the subtree dirty; localToWorld() rebuilds a matrix when it is
 * next asked for, reusing parent matrices that are still current. World setters convert their
 * argument into parent space and then go through the local setters. Re-parenting updates the child
 * lists on both sides and then informs the World, because the new parent may switch the object on
 * or off.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void Transform::isTransformFlag() { Component::isTransform_ = true; }

void Transform::markDirty() {
  // The whole subtree moves with it; every descendant's version changes so that colliders below a
  // moved parent notice too.
  worldDirty_ = true;
  // Counts up even when the matrix is already dirty, so a second move with no read in between
  // still shows as a new version.
  ++worldVersion_;
  for (Transform* c : children_) c->markDirty();
}

// Writes through the reflected fields skip the setters, so this callback supplies what those do: a
// unit rotation and a dirty subtree.
void Transform::fieldsChanged() {
  localRotation_.normalize();
  markDirty();
}

void Transform::reflect(TypeBuilder<Transform>& t) {
  t.field("position", &Transform::localPosition_)
      .onChange(&Transform::fieldsChanged)
      .field("rotation", &Transform::localRotation_)
      .onChange(&Transform::fieldsChanged)
      .field("scale", &Transform::localScale_)
      .onChange(&Transform::fieldsChanged);
}

// Registered for its fields only: every object is made with its one transform, so the type can be
// neither added nor copied as a component.
[[maybe_unused]] static const bool transformRegistered = [] {
  TypeInfo& info = TypeRegistry::instance().add("Transform", typeid(Transform), typeid(Component));
  info.hooks = 0;
  TypeBuilder<Transform> b(info);
  Transform::reflect(b);
  return true;
}();

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(Quat q) {
  q.normalize();
  localRotation_ = q;
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    // The recursion stops at the first ancestor whose matrix is current. With no rotation or
    // scale, a parent at x = 5 and a local x = 2 give a world x of 7.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vec3 p) {
  if (parent_) {
    setLocalPosition(parent_->worldToLocal().transformPoint(p));
  } else {
    setLocalPosition(p);
  }
}

// Composed from the local rotations rather than read from the matrix, so scale does not enter into
// it.
Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(Quat q) {
  q.normalize();
  if (parent_) {
    setLocalRotation(parent_->rotation().inverse() * q);
  } else {
    setLocalRotation(q);
  }
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  if (!parent_) {
    // The same values as the two calls below, with the subtree marked once (agents do this for
    // every walking figure every frame).
    q.normalize();
    localRotation_ = q;
    localPosition_ = p;
    markDirty();
    return;
  }
  setRotation(q);
  setPosition(p);
}

// Multiplies axis by axis and ignores rotations, so below a rotated, unevenly scaled parent it
// only approximates the matrix's scale.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
  return s;
}

void Transform::translate(Vec3 d, Space space) {
  if (space == Space::Self) d = transformDirection(d);
  setPosition(position() + d);
}

void Transform::rotate(Vec3 e, Space space) {
  Quat r = Quat::euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case below multiplies
    // on the left instead.
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat r = Quat::angleAxis(degrees, axis);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::angleAxis(degrees, axis);
  Vec3 p = position();
  setPosition(point + r * (p - point));
  setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target at practically the same point gives no direction, so the rotation stays as it is.
  if (d.sqrLength() < kEpsilon) return;
  setRotation(Quat::lookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

bool Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return true;
  // isChildOf() also holds for the object itself. A cycle here would make the loops that climb
  // parent_ run forever.
  if (newParent && newParent->isChildOf(*this)) {
    log::error("cannot parent \"" + gameObject().name() + "\" under its own descendant \"" +
               newParent->gameObject().name() + "\"");
    return false;
  }
  // Read before the links change, since these values are derived through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    if (parent_) {
      localPosition_ = parent_->worldToLocal().transformPoint(wp);
      localRotation_ = parent_->rotation().inverse() * wr;
      Vec3 ps = parent_->lossyScale();
      // Dividing by the parent's scale keeps the world size: 2 under a parent of 4 becomes 0.5. On
      // an axis where the parent's scale is 0, the world scale is taken unchanged to avoid
      // dividing by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  markDirty();
  if (attached()) gameObject().world().onActiveChanged(gameObject());
  return true;
}

void Transform::detachChildren() {
  // setParent() erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->setParent(nullptr, true);
}

// Takes the first child that matches at each level and does not go back to try a later one of the
// same name. An empty path returns this transform itself.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->attached() && c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A child is tested before its descendants, and its whole subtree before the next sibling.
Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
    if (Transform* t = c->findDeep(name)) return t;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // The size is taken after the removal, so i is the final position: with three siblings, 9
  // becomes 2, the last place.
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

}  // namespace eng
