#pragma once
// Position, rotation and scale of a game object, and the parent/children hierarchy.
//
// Every GameObject has exactly one Transform, its first component. Local values are stored; world
// values are derived through the parents and cached until something above changes.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/math.h"

namespace eng {

enum class Space { Self, World };

// Where a transform sits in its hierarchy, and its cached world matrix.
struct TransformRun {
  class Transform* parent_ = nullptr;
  std::vector<class Transform*> children_;
  mutable Mat4 world_;
  mutable bool worldDirty_ = true;
  uint64_t worldVersion_ = 1;
};

class Transform final : public Component, private FreshOnCopy<TransformRun> {
 public:
  Transform() { isTransformFlag(); }
  // A copy has the local pose and no place in any hierarchy (instantiate builds the copy's).
  Transform(const Transform& o) = default;

  // ---- local ----
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // ---- world ----
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 p, Quat q);

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 transformVector(Vec3 v) const { return localToWorld().transformVector(v); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

  void translate(Vec3 d, Space space = Space::Self);
  // Rotates by Euler angles, about the object's own axes (Self) or the world axes.
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
  void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  Transform* root();
  // Re-parents; with keepWorldPose the object stays where it is in the world. Null detaches to the
  // scene root. Refuses (returns false) to parent an object under itself or its descendants.
  bool setParent(Transform* newParent, bool keepWorldPose = true);
  void detachChildren();
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view nameOrPath) const;
  // Depth-first search of all descendants by name.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int i);

  // Increments whenever the world pose of this transform may have changed (itself or an ancestor
  // moved); the physics module uses it to notice teleports.
  uint64_t worldVersion() const { return worldVersion_; }

  // The local pose as fields ("position", "rotation", "scale", as a scene file's transform names
  // them), so scripts read and set it like any component's.
  static void reflect(TypeBuilder<Transform>& t);

 private:
  friend class GameObject;
  friend class World;
  void isTransformFlag();
  void markDirty();
  void fieldsChanged();

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
};

}  // namespace eng
