#pragma once
// The physics of one world, on Bullet: it owns the collision world, steps it in the world's fixed
// step, delivers trigger and contact notifications, and answers ray casts.
//
// Rules the game relies on:
//  - Notifications are produced only inside physics steps (none at time scale 0), after the
//    simulation, and go to the active, enabled components of both objects of a pair.
//  - Trigger enter/leave: for every overlapping pair in which at least one collider is a trigger,
//    whatever moves the two (static, transform-moved, kinematic, dynamic, mover). Within one step all
//    leaves are delivered before any enter (moving from one volume into the next reads as "left A,
//    entered B"), each list in a stable order (by the two colliders' registration order). Shapes
//    overlap when they interpenetrate; faces that only touch (a volume standing on the floor) do not.
//  - Disabling or deactivating a collider (or its object) ends its pairs silently: no leave. Enabling
//    it again while something is inside produces a fresh enter at the next step. Destroying is the
//    same as disabling. A collider switched off by a handler misses the step's later events, but an
//    event already being delivered still reaches both sides.
//  - Resizing or re-centring a collider, or toggling its trigger flag, does not by itself end a pair:
//    a body still inside hears nothing; a body the new shape no longer covers hears a leave at the
//    next step, as if it had walked out. A pair that stops involving any trigger (the flag turned
//    off) ends silently.
//  - Contacts (collision begin) are reported once when two solid colliders start touching, for pairs
//    where at least one side is a non-kinematic rigid body, and for whatever the character mover
//    touches while moving.
//  - Colliders of one object, or of an object and its descendants, never pair with each other.
//  - Ray casts ignore triggers and any collider whose solid shape contains the ray's origin (a
//    volume may cast from inside itself). They see transforms as of the last step, the start of the
//    current frame, or an explicit syncTransforms(), whichever came last.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_settings.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
struct btDbvtNode;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace eng {

class Collider;
class Rigidbody;
class CharacterMover;
struct BroadphaseRay;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  static PhysicsSystem& of(World& w) { return w.getOrAddSystem<PhysicsSystem>(); }

  // ---- ray casts ----
  // The first hit along `direction` within `maxDistance`, on the layers in `mask`.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, LayerMask mask);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
    return raycast(origin, direction, maxDistance, hit, PhysicsSettings::instance().defaultRayMask());
  }
  // Every collider hit (one hit each, the nearest), nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance) {
    return raycastAll(origin, direction, maxDistance, PhysicsSettings::instance().defaultRayMask());
  }

  // Pushes transform changes made since the last step to the collision world now.
  void syncTransforms();

  // ---- the frame ----
  void input(World& w) override;
  void physicsStep(World& w, float step) override;
  void sceneUnloaded(World&) override {}

  // ---- bookkeeping, for the components ----
  void add(Collider& c);
  void remove(Collider& c);
  // A rigid body appeared, went or changed kind on this object: rebuild its colliders now.
  void bodyChanged(GameObject& obj);
  // Called by the mover before its sweeps.
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  size_t colliderCount() const { return colliders_.size(); }
  size_t triggerPairCount() const { return triggerPairs_.size(); }
  uint64_t steps() const { return steps_; }
  // Work done so far, for benchmarks that must show two builds do the same work.
  uint64_t raysCast() const { return raysCast_; }
  uint64_t triggerEventsDelivered() const { return triggerEvents_; }

 private:
  friend class CharacterMover;
  friend class Rigidbody;
  struct Pair {
    Collider* a;  // lower registration order
    Collider* b;
  };
  static uint64_t key(const Collider* a, const Collider* b);
  void build(Collider& c);
  void unbuild(Collider& c);
  void syncCollider(Collider& c);
  void syncBody(Rigidbody& rb, Collider& c);
  void refreshPaddedBounds(Collider& c);
  void collectPairs();
  void deliver();
  // Bullet's narrow phase goes through here: trigger pairs of simple shapes are tested exactly, and
  // pairs that cannot have changed since the last step are not looked at again.
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  bool fresh(const Collider& c) const;
  void stir(Collider& c);

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Collider*> colliders_;  // registered, in registration order
  uint32_t nextOrder_ = 1;
  uint64_t settingsVersion_ = 0;
  bool syncPending_ = true;
  int addedSinceOptimize_ = 0;
  bool optimizeAfterStep_ = false;
  uint64_t steps_ = 0;
  uint64_t raysCast_ = 0;
  uint64_t triggerEvents_ = 0;
  std::vector<Rigidbody*> moving_;  // non-kinematic bodies, written back after each step
  bool movingDirty_ = true;
  void walkTree(const btDbvtNode* root, BroadphaseRay& walk);
  void castRay(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool all,
               std::vector<RaycastHit>& out);

  // A trigger pair overlapping now, with the step that last found it so.
  struct TriggerPair {
    Collider* a;
    Collider* b;
    uint64_t seen = 0;
    // Round shapes at the last exact test: how deep they overlapped, and how far each had travelled.
    float clearance = -1;
    double travelA = 0, travelB = 0;
  };
  // Bullet's pairs persist while their bounds overlap, so each broadphase pair of simple shapes keeps
  // its last answer in its user slot: the entry of triggerPairs_ it overlaps as (node addresses of the
  // map are stable), a marker when apart, or nothing when it has not been tested yet. A pair that
  // still overlaps then costs no look-up at all; only changes touch the map.
  std::unordered_map<uint64_t, TriggerPair> triggerPairs_;  // overlapping now
  std::unordered_map<uint64_t, Pair> solidPairs_;           // touching now
  std::unordered_map<uint64_t, Pair> nextSolid_;
  static char kApart;
  uint64_t stamp_ = 0;       // the step being made
  size_t confirmed_ = 0;     // entries of triggerPairs_ found overlapping in it
  std::vector<Pair> entered_, left_;  // simple trigger pairs that began or ended in it
  // Each collider's shape for the exact tests, placed once per step (a sight sphere takes part in
  // dozens of pairs), by registration order.
  struct PlacedShape;
  std::vector<PlacedShape> placed_;
  const struct OverlapShape& placedShape(const Collider& c, const btCollisionObject& obj);
  struct Event {
    enum Type : uint8_t { Leave, Enter, Contact } type;
    Ref<Collider> a, b;
    uint32_t orderA, orderB;
    Vec3 point, normal, relVel;  // normal points from b towards a
  };
  std::vector<Event> events_;
  std::vector<RaycastHit> rayScratch_;
};

}  // namespace eng
