#pragma once
// The base of every collider: a shape placed at `center` in the object's local frame, a trigger
// flag, and the object's layer. Fields may change at run time; the physics system notices at its
// next step (or query) and rebuilds what changed.
//
// A collider that is not a trigger blocks rays and the character mover. A trigger volume only
// reports enter and leave (see PhysicsSystem for when those fire).

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/physics/physics_settings.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsSystem;
class Rigidbody;

// The shape's parameters, compared at each step to notice run-time changes.
using ColliderSignature = std::array<float, 8>;

// What the physics system builds for a collider while it takes part in the simulation.
struct ColliderRun {
  enum class Kind : uint8_t { Static, Dynamic, Mover };

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;   // the built shape
  std::unique_ptr<btCollisionShape> holder_;  // a compound that offsets it by `center`, if needed
  std::unique_ptr<btCollisionObject> object_;
  Rigidbody* body_ = nullptr;  // the rigid body driving object_, when Kind::Dynamic
  ColliderSignature applied_{};
  Vec3 appliedScale_;
  Vec3 appliedCenter_;
  bool appliedTrigger_ = false;
  int appliedLayer_ = 0;
  LayerMask appliedPairLayers_ = kAllLayers;
  Kind kind_ = Kind::Static;
  uint64_t syncedVersion_ = 0;  // transform world version last written to or read from Bullet
  uint32_t order_ = 0;          // registration order, for stable event order
  // What rays need, kept beside the rest so a ray touches as little memory as it can.
  enum class RayShape : uint8_t { Box, Sphere, Other } rayShape_ = RayShape::Other;
  Vec3 rayExtent_;  // half extents of a box, or the radius in x for a sphere
  Vec3 rayOffset_;  // the scaled centre
  // What trigger pairs need for the exact overlap tests (none for triangle meshes): the shape kind,
  // box half extents or (radius, half core length) for spheres and capsules, the capsule's axis, and
  // the shape's centre in the collision object's frame.
  uint8_t overlapKind_ = 0;
  uint8_t overlapAxis_ = 1;
  Vec3 overlapExtent_;
  Vec3 overlapOffset_;
  // The step at which this collider was last built or moved. A pair neither of whose colliders moved
  // since the last step (and neither is a simulated body in motion) cannot have changed, so its last
  // result is kept instead of testing it again.
  uint64_t stirredAt_ = 0;
  // How far, at most, any point of a round shape (sphere, capsule) moved by its transform has
  // travelled since it was built: a pair that overlapped by more than both have travelled since it
  // was last tested still overlaps, and is not tested again.
  double travel_ = 0;
  // The bounds the broadphase holds for a collider moved by its transform: its shape's box grown by
  // a margin, so a walking Gloomling's body is not re-inserted into the tree (and its pairs sought
  // again) every few steps. Valid once the collider has moved since it was built.
  Vec3 paddedLo_, paddedHi_;
  bool padded_ = false;
};

class Collider : public Component, private FreshOnCopy<ColliderRun> {
 public:
  Vec3 center;
  bool isTrigger = false;
  // The layers this collider meets (pairs, contacts, blocking the mover), narrowing the project's
  // layer matrix for this collider alone: a volume that cares about one kind of visitor leaves the
  // rest out, so they cost the physics nothing and report nothing. A change takes effect at the
  // next step, like a layer change.
  LayerMask pairLayers = kAllLayers;

  static void reflect(TypeBuilder<Collider>& t);

  Collider();
  // A copy has the fields but none of the simulation state.
  Collider(const Collider& o);
  ~Collider() override;

  // The rigid body that moves this collider (one on the same object), or null.
  Rigidbody* attachedRigidbody() const;
  // True while the collider takes part in the simulation (object active, component enabled).
  bool registered() const { return system_ != nullptr; }
  // Whether a world-space point lies inside the solid shape. Triangle meshes have no inside.
  bool containsPoint(Vec3 worldPoint) const;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

  // ---- for the physics system ----
  using Signature = ColliderSignature;
  virtual Signature signature() const = 0;
  // Builds the shape in the object's frame for a given world scale (without the centre offset).
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // Whether a point in the shape's own frame (centre at the origin, scale applied) is inside.
  virtual bool localContains(Vec3 p, Vec3 scale) const = 0;
  // The character mover is moved by its own sweeps, not by the simulation.
  virtual bool isMover() const { return false; }

 private:
  friend class PhysicsSystem;
  friend class CharacterMover;
  friend struct PairFilter;
  friend struct RayResult;
  friend struct BroadphaseRay;
  using ColliderRun::order_;  // not the component's execution order
};

}  // namespace eng
