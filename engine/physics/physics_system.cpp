#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBt(const btQuaternion& q) { return Quat(q.x(), q.y(), q.z(), q.w()); }

Collider* colliderOf(const btCollisionObject* o) {
  return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Collider* colliderOf(const btBroadphaseProxy* p) {
  return p ? colliderOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// One object is the other or one of its ancestors.
bool sameHierarchy(const GameObject& a, const GameObject& b) {
  if (&a == &b) return true;
  for (const Transform* t = a.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &b) return true;
  for (const Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Contact points closer than this count as touching (solids), or deeper than kOverlapDepth as
// overlapping (trigger volumes).
constexpr float kTouchDistance = 1e-3f;
constexpr float kOverlapDepth = 1e-4f;
// How far a collider moved by its transform may stray before the broadphase hears of it: about ten
// steps of a walking Gloomling.
constexpr float kBoundsPad = 0.25f;
constexpr float kBoundsPadShare = 0.05f;
// What the travel bound keeps in hand for rounding: a pair is tested again once its shapes may have
// moved to within a millimetre of parting.
constexpr double kTravelSafety = 1e-3;

}  // namespace

// Which pairs the broadphase keeps: the layer matrix, never within one hierarchy, and only pairs
// that can produce something (a trigger on either side, or a body the solver moves).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Collider* a = colliderOf(p0);
    Collider* b = colliderOf(p1);
    if (!a || !b || !a->registered() || !b->registered()) return false;
    if (!PhysicsSettings::instance().collides(a->appliedLayer_, b->appliedLayer_)) return false;
    if (!((a->appliedPairLayers_ >> (b->appliedLayer_ & 31)) & 1u) ||
        !((b->appliedPairLayers_ >> (a->appliedLayer_ & 31)) & 1u))
      return false;
    bool dynA = a->body_ && !a->body_->appliedKinematic_;
    bool dynB = b->body_ && !b->body_->appliedKinematic_;
    if (!a->appliedTrigger_ && !b->appliedTrigger_ && !dynA && !dynB) return false;
    return !sameHierarchy(a->gameObject(), b->gameObject());
  }
};

Transform* RaycastHit::transform() const { return object ? &object->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

PhysicsSystem::PhysicsSystem() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&PhysicsSystem::nearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Bounds of moving colliders are stretched a little ahead of their motion, so that a walking
  // Gloomling's sight sphere is not re-inserted into the tree (and its pairs looked for again) every
  // other step. The pairs found are a superset; the exact tests decide.
  static_cast<btDbvtBroadphase*>(broadphase_.get())->m_prediction = 0.1f;
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Bounds of objects that do not move are kept; moved ones are refreshed when they move.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(bt(PhysicsSettings::instance().gravity));
  settingsVersion_ = PhysicsSettings::instance().version();
}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : std::vector<Collider*>(colliders_)) remove(*c);
}

uint64_t PhysicsSystem::key(const Collider* a, const Collider* b) {
  uint64_t x = a->order_, y = b->order_;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

// ---- registration ----

void PhysicsSystem::add(Collider& c) {
  if (c.system_ == this) return;
  c.system_ = this;
  if (c.order_ == 0) c.order_ = nextOrder_++;  // kept across disable/enable: a stable order
  colliders_.push_back(&c);
  build(c);
  ++addedSinceOptimize_;
}

void PhysicsSystem::remove(Collider& c) {
  if (c.system_ != this) return;
  unbuild(c);
  // Its pairs end without a leave.
  auto forget = [&c](auto& pairs) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.a == &c || it->second.b == &c)
        it = pairs.erase(it);
      else
        ++it;
    }
  };
  forget(triggerPairs_);
  forget(solidPairs_);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.system_ = nullptr;
}

void PhysicsSystem::bodyChanged(GameObject& obj) {
  for (Collider* c : obj.getComponents<Collider>()) {
    if (c->system_ != this) continue;
    unbuild(*c);
    build(*c);
  }
}

void PhysicsSystem::unbuild(Collider& c) {
  if (!c.object_) return;
  if (c.body_) {
    Rigidbody& rb = *c.body_;
    auto* body = static_cast<btRigidBody*>(c.object_.get());
    // Keep the motion across a rebuild (a resized flying plate keeps flying).
    rb.pendingVelocity_ = fromBt(body->getLinearVelocity());
    rb.pendingAngular_ = fromBt(body->getAngularVelocity());
    world_->removeRigidBody(body);
    rb.body_ = nullptr;
    rb.shapeCollider_ = nullptr;
    c.body_ = nullptr;
    movingDirty_ = true;
  } else {
    world_->removeCollisionObject(c.object_.get());
  }
  c.object_.reset();
  c.holder_.reset();
  c.shape_.reset();
}

void PhysicsSystem::build(Collider& c) {
  Transform& tr = c.gameObject().transform();
  Vec3 scale = absScale(tr.lossyScale());
  c.applied_ = c.signature();
  c.padded_ = false;
  c.appliedScale_ = scale;
  c.appliedCenter_ = c.center;
  c.appliedTrigger_ = c.isTrigger;
  c.appliedLayer_ = c.gameObject().layer();
  c.appliedPairLayers_ = c.pairLayers;
  c.shape_ = c.makeShape(c.isMover() ? Vec3::one() : scale);
  btCollisionShape* shape = c.shape_.get();
  c.rayShape_ = Collider::RayShape::Other;
  c.rayOffset_ = Vec3::scale(c.center, scale);
  if (!c.isMover() && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    c.rayShape_ = Collider::RayShape::Box;
    c.rayExtent_ = fromBt(static_cast<btBoxShape*>(shape)->getHalfExtentsWithMargin());
  } else if (!c.isMover() && shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    c.rayShape_ = Collider::RayShape::Sphere;
    c.rayExtent_ = {static_cast<btSphereShape*>(shape)->getRadius(), 0, 0};
  }
  c.overlapKind_ = OverlapShape::None;
  c.overlapOffset_ = c.isMover() ? Vec3{} : Vec3::scale(c.center, scale);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      c.overlapKind_ = OverlapShape::Box;
      c.overlapExtent_ = fromBt(static_cast<btBoxShape*>(shape)->getHalfExtentsWithMargin());
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      c.overlapKind_ = OverlapShape::Sphere;
      c.overlapExtent_ = {static_cast<btSphereShape*>(shape)->getRadius(), 0, 0};
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<btCapsuleShape*>(shape);
      c.overlapKind_ = OverlapShape::Capsule;
      c.overlapAxis_ = static_cast<uint8_t>(cap->getUpAxis());
      c.overlapExtent_ = {cap->getRadius(), cap->getHalfHeight(), 0};
      break;
    }
    default: break;
  }
  stir(c);
  Vec3 offset = c.isMover() ? c.center : Vec3::scale(c.center, scale);
  if (offset.sqrLength() > 0 && !c.isMover()) {
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(bt(offset));
    compound->addChildShape(local, shape);
    c.holder_ = std::move(compound);
    shape = c.holder_.get();
  }

  btTransform pose;
  pose.setIdentity();
  if (c.isMover()) {
    pose.setOrigin(bt(tr.position() + tr.rotation() * c.center));
  } else {
    pose.setOrigin(bt(tr.position()));
    pose.setRotation(bt(tr.rotation()));
  }

  Rigidbody* rb = c.isMover() ? nullptr : c.gameObject().getComponent<Rigidbody>();
  if (rb && (!rb->isActiveAndEnabled() || (rb->shapeCollider_ && rb->shapeCollider_ != &c))) rb = nullptr;
  if (rb && shape->isConcave()) {
    log::warning("Rigidbody on \"" + c.gameObject().name() + "\": a triangle mesh cannot be simulated; it stays static");
    rb = nullptr;
  }
  if (rb) {
    c.kind_ = Collider::Kind::Dynamic;
    float mass = rb->kinematic ? 0.0f : std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (rb->kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb->kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    body->setUserPointer(&c);
    world_->addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.body_ = rb;
    rb->body_ = body.get();
    rb->shapeCollider_ = &c;
    c.object_ = std::move(body);
    rb->appliedKinematic_ = !rb->kinematic;  // force syncBody to apply everything
    syncBody(*rb, c);
    auto* b = rb->body_;
    if (!rb->kinematic) {
      b->setLinearVelocity(bt(rb->pendingVelocity_));
      b->setAngularVelocity(bt(rb->pendingAngular_));
      b->applyCentralImpulse(bt(rb->pendingImpulse_));
      b->applyTorqueImpulse(bt(rb->pendingTorqueImpulse_));
    }
    rb->pendingVelocity_ = rb->pendingAngular_ = rb->pendingImpulse_ = rb->pendingTorqueImpulse_ = Vec3{};
    movingDirty_ = true;
  } else {
    c.kind_ = c.isMover() ? Collider::Kind::Mover : Collider::Kind::Static;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape);
    obj->setWorldTransform(pose);
    int flags = c.isMover() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Bullet refreshes the bounds of awake objects every step; ours are refreshed when they move
    // (syncCollider), so static colliders sleep. The mover stays awake: it wakes the bodies it
    // pushes.
    obj->forceActivationState(c.isMover() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setUserPointer(&c);
    world_->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.object_ = std::move(obj);
  }
  c.syncedVersion_ = tr.worldVersion();
}

// Applies the body's fields; a change of kind (kinematic or not) needs a rebuild, done by the caller.
void PhysicsSystem::syncBody(Rigidbody& rb, Collider& c) {
  auto* b = rb.body_;
  if (!b) return;
  if (rb.appliedKinematic_ != rb.kinematic || rb.appliedMass_ != rb.mass) {
    rb.appliedKinematic_ = rb.kinematic;
    rb.appliedMass_ = rb.mass;
    if (!rb.kinematic) {
      btVector3 inertia(0, 0, 0);
      float mass = std::max(rb.mass, 1e-4f);
      b->getCollisionShape()->calculateLocalInertia(mass, inertia);
      b->setMassProps(mass, inertia);
      b->updateInertiaTensor();
    }
  }
  Vec3 g = rb.gravity ? PhysicsSettings::instance().gravity : Vec3{};
  if (rb.appliedGravity_ != rb.gravity || !(fromBt(b->getGravity()) == g)) {
    rb.appliedGravity_ = rb.gravity;
    b->setGravity(bt(g));
    b->activate();
  }
  if (rb.appliedFreeze_ != rb.freezeRotation || b->getAngularFactor().isZero() != rb.freezeRotation) {
    rb.appliedFreeze_ = rb.freezeRotation;
    b->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    if (rb.freezeRotation) b->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (rb.appliedLinearDamping_ != rb.linearDamping || rb.appliedAngularDamping_ != rb.angularDamping) {
    rb.appliedLinearDamping_ = rb.linearDamping;
    rb.appliedAngularDamping_ = rb.angularDamping;
    b->setDamping(std::clamp(rb.linearDamping, 0.0f, 1.0f), std::clamp(rb.angularDamping, 0.0f, 1.0f));
  }
  (void)c;
}

void PhysicsSystem::syncCollider(Collider& c) {
  Transform& tr = c.gameObject().transform();
  bool moved = tr.worldVersion() != c.syncedVersion_;
  bool rebuild = c.appliedTrigger_ != c.isTrigger || c.appliedLayer_ != c.gameObject().layer() ||
                 c.appliedPairLayers_ != c.pairLayers ||
                 !(c.appliedCenter_ == c.center) || c.applied_ != c.signature();
  if (c.body_ && c.body_->appliedKinematic_ != c.body_->kinematic) rebuild = true;
  if (!rebuild && moved && !c.isMover() && !(absScale(tr.lossyScale()) == c.appliedScale_)) rebuild = true;
  if (rebuild) {
    unbuild(c);
    build(c);
    return;
  }
  if (c.body_) syncBody(*c.body_, c);
  if (!moved) return;
  btTransform pose;
  pose.setIdentity();
  if (c.isMover()) {
    pose.setOrigin(bt(tr.position() + tr.rotation() * c.center));
  } else {
    pose.setOrigin(bt(tr.position()));
    pose.setRotation(bt(tr.rotation()));
  }
  if (c.kind_ == Collider::Kind::Static &&
      (c.overlapKind_ == OverlapShape::Sphere || c.overlapKind_ == OverlapShape::Capsule)) {
    // Every point of a capsule lies within half its core of its centre along its axis, so no point
    // moved further than the centre did plus that much of the axis' turn.
    const btTransform& was = c.object_->getWorldTransform();
    const btVector3 offset = bt(c.overlapOffset_);
    double moved = (pose(offset) - was(offset)).length();
    if (c.overlapKind_ == OverlapShape::Capsule)
      moved += (pose.getBasis().getColumn(c.overlapAxis_) - was.getBasis().getColumn(c.overlapAxis_)).length() *
               c.overlapExtent_.y;
    c.travel_ += moved;
  }
  c.object_->setWorldTransform(pose);
  c.object_->setInterpolationWorldTransform(pose);
  if (c.body_) c.object_->activate(true);
  if (c.kind_ == Collider::Kind::Static)
    refreshPaddedBounds(c);
  else
    world_->updateSingleAabb(c.object_.get());
  c.syncedVersion_ = tr.worldVersion();
  stir(c);
}

// The broadphase keeps pairs while bounds overlap and the exact tests decide, so bounds larger than
// the shape change no result; they only spare the tree work while the shape stays inside them.
void PhysicsSystem::refreshPaddedBounds(Collider& c) {
  btVector3 lo, hi;
  c.object_->getCollisionShape()->getAabb(c.object_->getWorldTransform(), lo, hi);
  // The same allowance Bullet gives every collision object's bounds.
  const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= contact;
  hi += contact;
  if (c.padded_ && lo.x() >= c.paddedLo_.x && lo.y() >= c.paddedLo_.y && lo.z() >= c.paddedLo_.z &&
      hi.x() <= c.paddedHi_.x && hi.y() <= c.paddedHi_.y && hi.z() <= c.paddedHi_.z)
    return;
  // Large volumes (a sight sphere) get a margin in proportion, or they would be re-inserted as often.
  const btVector3 pad = btVector3(kBoundsPad, kBoundsPad, kBoundsPad) + (hi - lo) * kBoundsPadShare;
  lo -= pad;
  hi += pad;
  c.paddedLo_ = fromBt(lo);
  c.paddedHi_ = fromBt(hi);
  c.padded_ = true;
  broadphase_->setAabb(c.object_->getBroadphaseHandle(), lo, hi, dispatcher_.get());
}

void PhysicsSystem::syncTransforms() {
  syncPending_ = false;
  // Objects inserted one by one leave the bounding-volume tree lopsided; a scene load inserts
  // hundreds, so rebalance once the additions settle (rays and pair updates walk this tree). Only a
  // burst that makes up a good part of the tree is worth it: rebuilding a whole house's tree takes
  // milliseconds, a frame's worth, while the few colliders a level switches on during play (a prank
  // set, a screen) are kept in balance by the tree's own incremental passes.
  if (addedSinceOptimize_ >= 16 && static_cast<size_t>(addedSinceOptimize_) * 4 >= colliders_.size()) {
    // New colliders join the tree of moving ones; the tree of resting ones is rebalanced with the
    // rest after the step, so it is not rebuilt twice.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_sets[0].optimizeTopDown();
    // The first step after a load still reshuffles the tree; balance it once more after it.
    optimizeAfterStep_ = true;
  }
  addedSinceOptimize_ = 0;
  if (settingsVersion_ != PhysicsSettings::instance().version()) {
    // The matrix changed: pairs are refiltered by rebuilding everything.
    settingsVersion_ = PhysicsSettings::instance().version();
    world_->setGravity(bt(PhysicsSettings::instance().gravity));
    for (Collider* c : std::vector<Collider*>(colliders_)) {
      unbuild(*c);
      build(*c);
    }
    return;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

// ---- the narrow phase ----

void PhysicsSystem::stir(Collider& c) { c.stirredAt_ = steps_; }

bool PhysicsSystem::fresh(const Collider& c) const {
  if (c.stirredAt_ >= steps_) return true;
  return c.body_ && c.object_ && c.object_->isActive();
}

namespace {
// The shape as the exact tests see it, placed where Bullet has the collider.
void overlapShapeOf(const btCollisionObject& obj, uint8_t kind, uint8_t axis, Vec3 extent, Vec3 offset,
                    OverlapShape& s) {
  const btTransform& wt = obj.getWorldTransform();
  s.kind = static_cast<OverlapShape::Kind>(kind);
  s.basis = wt.getBasis();
  s.center = wt(bt(offset));
  s.half = bt(extent);
  s.radius = extent.x;
  s.halfLine = extent.y;
  s.axis = s.basis.getColumn(axis);
}
}  // namespace

struct PhysicsSystem::PlacedShape {
  uint64_t step = ~0ull;
  OverlapShape shape;
};

const OverlapShape& PhysicsSystem::placedShape(const Collider& c, const btCollisionObject& obj) {
  PlacedShape& p = placed_[c.order_];  // the caller has grown the cache
  if (p.step != steps_) {
    overlapShapeOf(obj, c.overlapKind_, c.overlapAxis_, c.overlapExtent_, c.overlapOffset_, p.shape);
    p.step = steps_;
  }
  return p.shape;
}

// The mark a broadphase pair's slot carries while its shapes are apart.
char PhysicsSystem::kApart = 0;

void PhysicsSystem::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  Collider* a = colliderOf(o0);
  Collider* b = colliderOf(o1);
  PhysicsSystem* sys = a ? a->system_ : nullptr;
  if (!sys || !b || b->system_ != sys) return;
  const bool changed = sys->fresh(*a) || sys->fresh(*b);
  if ((a->appliedTrigger_ || b->appliedTrigger_) && a->overlapKind_ != OverlapShape::None &&
      b->overlapKind_ != OverlapShape::None) {
    void*& slot = pair.m_internalInfo1;
    auto* listed = slot == &kApart ? nullptr : static_cast<TriggerPair*>(slot);
    const bool round = a->kind_ == Collider::Kind::Static && b->kind_ == Collider::Kind::Static &&
                       (a->overlapKind_ == OverlapShape::Sphere || a->overlapKind_ == OverlapShape::Capsule) &&
                       (b->overlapKind_ == OverlapShape::Sphere || b->overlapKind_ == OverlapShape::Capsule);
    bool over;
    bool tested = false;
    float clearance = -1;
    if (!changed && slot) {
      over = listed != nullptr;
    } else if (listed && round && listed->clearance > 0 &&
               (listed->a->travel_ - listed->travelA) + (listed->b->travel_ - listed->travelB) <
                   static_cast<double>(listed->clearance) - kTravelSafety) {
      // Moved, but by less than they overlapped: still inside each other.
      over = true;
    } else {
      // Grown first: a reference into the cache must not outlive a resize made for the other side.
      const size_t need = std::max(a->order_, b->order_) + size_t{1};
      if (sys->placed_.size() < need) sys->placed_.resize(need);
      const OverlapShape& sa = sys->placedShape(*a, *o0);
      const OverlapShape& sb = sys->placedShape(*b, *o1);
      if (round) {
        clearance = roundClearance(sa, sb, kOverlapDepth);
        over = clearance > 0;
      } else {
        over = shapesOverlap(sa, sb, kOverlapDepth);
      }
      tested = true;
    }
    if (a->order_ > b->order_) std::swap(a, b);
    if (over) {
      if (!listed) {
        // Listed already when a collider was rebuilt with the other still inside it: no new enter.
        auto [it, added] = sys->triggerPairs_.try_emplace(key(a, b), TriggerPair{a, b, 0});
        if (added) sys->entered_.push_back({a, b});
        listed = &it->second;
        slot = listed;
      }
      if (tested) {
        listed->clearance = clearance;
        listed->travelA = listed->a->travel_;
        listed->travelB = listed->b->travel_;
      }
      if (listed->seen != sys->stamp_) {
        listed->seen = sys->stamp_;
        ++sys->confirmed_;
      }
    } else {
      // A pair not tested before may still be listed from before its collider was rebuilt.
      if (!listed && !slot) {
        auto it = sys->triggerPairs_.find(key(a, b));
        if (it != sys->triggerPairs_.end()) listed = &it->second;
      }
      if (listed) {
        sys->left_.push_back({a, b});
        sys->triggerPairs_.erase(key(a, b));
      }
      slot = &kApart;
    }
    return;
  }
  // Nothing moved: the contacts found last time still hold (Bullet does the same for two sleeping
  // bodies).
  if (!changed && pair.m_algorithm) return;
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

// ---- the step ----

void PhysicsSystem::input(World&) { syncPending_ = true; }

void PhysicsSystem::physicsStep(World&, float step) {
  syncTransforms();
  if (movingDirty_) {
    moving_.clear();
    for (Collider* c : colliders_)
      if (c->body_ && !c->body_->kinematic && c->body_->shapeCollider_ == c) moving_.push_back(c->body_);
    movingDirty_ = false;
  }
  for (Rigidbody* rb : moving_)
    if (rb->body_) rb->preStepVelocity_ = fromBt(rb->body_->getLinearVelocity());
  stamp_ = steps_ + 1;
  confirmed_ = 0;
  entered_.clear();
  left_.clear();
  world_->stepSimulation(step, 0, step);
  ++steps_;
  if (optimizeAfterStep_) {
    optimizeAfterStep_ = false;
    static_cast<btDbvtBroadphase*>(broadphase_.get())->optimize();
  }

  // Bodies the solver moved carry their objects with them.
  for (Rigidbody* rb : moving_) {
    btRigidBody* b = rb->body_;
    if (!b || !b->isActive()) continue;
    const btTransform& t = b->getWorldTransform();
    Transform& tr = rb->gameObject().transform();
    tr.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
    rb->shapeCollider_->syncedVersion_ = tr.worldVersion();
  }

  collectPairs();
  deliver();
}

void PhysicsSystem::collectPairs() {
  events_.clear();
  // Last step's map is reused so a step allocates nothing once warmed up.
  auto& solids = nextSolid_;
  solids.clear();

  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    int best = -1;
    float bestDist = kTouchDistance;
    for (int k = 0; k < np; ++k) {
      float d = m->getContactPoint(k).getDistance();
      if (d <= bestDist) {
        bestDist = d;
        best = k;
      }
    }
    if (best < 0) continue;
    Collider* a = colliderOf(m->getBody0());
    Collider* b = colliderOf(m->getBody1());
    if (!a || !b || !a->registered() || !b->registered() || a == b) continue;
    // A volume is entered only when the shapes really overlap; faces that merely touch (a trigger
    // box standing on the floor) are not inside each other.
    if ((a->appliedTrigger_ || b->appliedTrigger_) && bestDist > -kOverlapDepth) continue;
    if (a->order_ > b->order_) std::swap(a, b);
    uint64_t k = key(a, b);
    if (a->appliedTrigger_ || b->appliedTrigger_) {
      auto [it, added] = triggerPairs_.try_emplace(k, TriggerPair{a, b, 0});
      if (it->second.seen == stamp_) continue;  // a second manifold of the same pair
      it->second.seen = stamp_;
      ++confirmed_;
      if (added) events_.push_back({Event::Enter, a, b, a->order_, b->order_, {}, {}, {}});
    } else {
      if (solids.emplace(k, Pair{a, b}).second && !solidPairs_.count(k)) {
        const btManifoldPoint& p = m->getContactPoint(best);
        bool flipped = colliderOf(m->getBody0()) != a;
        // Bullet's normal points from body1 towards body0; ours from b towards a.
        Vec3 normal = fromBt(p.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
        auto vel = [](Collider* c) {
          Rigidbody* rb = c->body_;
          return rb && rb->body_ && !rb->kinematic ? rb->preStepVelocity_ : Vec3{};
        };
        events_.push_back({Event::Contact, a, b, a->order_, b->order_, fromBt(p.getPositionWorldOnB()), normal,
                           vel(a) - vel(b)});
      }
    }
  }
  for (Pair p : entered_) events_.push_back({Event::Enter, p.a, p.b, p.a->order_, p.b->order_, {}, {}, {}});
  for (Pair p : left_) events_.push_back({Event::Leave, p.a, p.b, p.a->order_, p.b->order_, {}, {}, {}});
  // Pairs nobody found this step: their bounds parted (Bullet dropped the pair before testing it),
  // or a collider was rebuilt out of reach. Only looked for when some listed pair went unconfirmed.
  if (confirmed_ != triggerPairs_.size()) {
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
      const TriggerPair& p = it->second;
      if (p.seen == stamp_) {
        ++it;
        continue;
      }
      // Still registered (a removed collider's pairs are already gone) and still a trigger pair.
      if (p.a->appliedTrigger_ || p.b->appliedTrigger_)
        events_.push_back({Event::Leave, p.a, p.b, p.a->order_, p.b->order_, {}, {}, {}});
      it = triggerPairs_.erase(it);
    }
  }
  std::swap(solidPairs_, nextSolid_);

  // What the movers touched since the last step.
  for (Collider* c : colliders_) {
    if (!c->isMover()) continue;
    auto* mover = static_cast<CharacterMover*>(c);
    if (!mover->movedSinceStep_) continue;
    mover->movedSinceStep_ = false;
    std::vector<uint32_t> now;
    for (const auto& t : mover->touching_) {
      if (std::find(now.begin(), now.end(), t.order) != now.end()) continue;
      now.push_back(t.order);
      if (std::find(mover->lastTouch_.begin(), mover->lastTouch_.end(), t.order) != mover->lastTouch_.end()) continue;
      if (!t.other->registered() || t.other->order_ != t.order) continue;
      Collider* a = mover;
      Collider* b = t.other;
      Vec3 normal = t.normal;  // from the touched surface towards the mover
      if (a->order_ > b->order_) {
        std::swap(a, b);
        normal = -normal;
      }
      events_.push_back({Event::Contact, a, b, a->order_, b->order_, t.point, normal, {}});
    }
    mover->lastTouch_ = std::move(now);
    mover->touching_.clear();
  }
}

namespace {
template <class Fn>
void sendTo(Collider& self, Fn&& fn) {
  GameObject& g = self.gameObject();
  std::vector<Ref<Component>> comps;
  comps.reserve(g.components().size());
  for (auto& c : g.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void PhysicsSystem::deliver() {
  if (events_.empty()) return;
  std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
    if (x.type != y.type) return x.type < y.type;
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    return x.orderB < y.orderB;
  });
  std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A handler of an earlier event may have disabled one side: that ends the pair before anyone
    // hears of it. Once an event is being delivered both sides hear it (a volume that switches
    // itself off on enter does not rob the visitor of its enter); components switched off by the
    // first side's handlers are skipped as usual.
    if (!a || !b || !a->registered() || !b->registered()) continue;
    auto live = [&] { return e.a.get() && e.b.get(); };
    if (e.type != Event::Contact) ++triggerEvents_;
    switch (e.type) {
      case Event::Enter:
        sendTo(*a, [&](Component& c) { c.onTriggerEnter(*b); });
        if (live()) sendTo(*b, [&](Component& c) { c.onTriggerEnter(*a); });
        break;
      case Event::Leave:
        sendTo(*a, [&](Component& c) { c.onTriggerLeave(*b); });
        if (live()) sendTo(*b, [&](Component& c) { c.onTriggerLeave(*a); });
        break;
      case Event::Contact: {
        Contact ca{b, e.point, e.normal, e.relVel};
        sendTo(*a, [&](Component& c) { c.onContact(ca); });
        if (live()) {
          Contact cb{a, e.point, -e.normal, -e.relVel};
          sendTo(*b, [&](Component& c) { c.onContact(cb); });
        }
        break;
      }
    }
  }
}

// ---- ray casts ----

// (Outside an anonymous namespace so the colliders can name them as friends.)
struct RayResult : btCollisionWorld::RayResultCallback {
  btVector3 origin;
  LayerMask mask;
  bool all;
  float length;
  std::vector<RaycastHit>* out;
  RaycastHit best;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Collider* c = colliderOf(proxy);
    if (!c || !c->registered() || c->isTrigger) return false;
    if (!((mask >> (c->gameObject().layer() & 31)) & 1u)) return false;
    // A ray that starts inside a solid does not hit it.
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    btVector3 local = obj->getWorldTransform().invXform(origin);
    // The mover's object sits at its capsule's centre; others carry the centre offset.
    if (c->isMover()) return !c->localContains(fromBt(local), Vec3::one());
    return !c->localContains(fromBt(local) - Vec3::scale(c->appliedCenter_, c->appliedScale_), c->appliedScale_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = colliderOf(r.m_collisionObject);
    Vec3 n = normalInWorldSpace ? fromBt(r.m_hitNormalLocal)
                                : fromBt(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    RaycastHit h{c, &c->gameObject(), {}, n.normalized(), r.m_hitFraction * length};
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = h;
      return r.m_hitFraction;
    }
    for (auto& e : *out) {
      if (e.collider == c) {
        if (h.distance < e.distance) e = h;
        return m_closestHitFraction;
      }
    }
    out->push_back(h);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

// Walks the broadphase along the ray. Boxes and spheres (nearly all of a house) are tested here
// directly, which is several times cheaper than the general convex cast; other shapes go through
// Bullet's own single-object ray test.
struct BroadphaseRay : btBroadphaseRayCallback {
  RayResult& narrow;
  btTransform fromT, toT;
  btVector3 from, dir;  // dir is unit length
  float length;

  BroadphaseRay(RayResult& n, const btVector3& f, const btVector3& t, float len)
      : narrow(n), from(f), dir((t - f) / len), length(len) {
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(f);
    toT.setOrigin(t);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = len;
  }

  void report(btCollisionObject* obj, const btVector3& normal, float t) {
    btCollisionWorld::LocalRayResult r(obj, nullptr, normal, t / length);
    narrow.addSingleResult(r, true);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (narrow.m_closestHitFraction <= 0) return false;
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    Collider* c = colliderOf(obj);
    if (!c || c->appliedTrigger_ || !c->shape_) return true;
    if (!((narrow.mask >> (c->appliedLayer_ & 31)) & 1u)) return true;
    if (c->rayShape_ == Collider::RayShape::Other) {
      if (narrow.needsCollision(obj->getBroadphaseHandle()))
        btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(), narrow);
      return true;
    }
    const btTransform& wt = obj->getWorldTransform();
    btVector3 lo = wt.invXform(from) - bt(c->rayOffset_);
    btVector3 ld = wt.getBasis().transpose() * dir;
    float maxT = narrow.m_closestHitFraction * length;
    if (c->rayShape_ == Collider::RayShape::Box) {
      btVector3 h = bt(c->rayExtent_);
      float tnear = -BT_LARGE_FLOAT, tfar = BT_LARGE_FLOAT;
      int axis = -1;
      float sign = 0;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
          if (std::fabs(lo[i]) > h[i]) return true;
          continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-h[i] - lo[i]) * inv, t2 = (h[i] - lo[i]) * inv;
        float s = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          s = 1;
        }
        if (t1 > tnear) {
          tnear = t1;
          axis = i;
          sign = s;
        }
        tfar = std::min(tfar, t2);
        if (tnear > tfar) return true;
      }
      // Behind us, beyond reach, or we start inside it (then it does not count).
      if (axis < 0 || tnear < 0 || tnear > maxT) return true;
      btVector3 n(0, 0, 0);
      n[axis] = sign;
      report(obj, wt.getBasis() * n, tnear);
    } else {
      float r = c->rayExtent_.x;
      float b = lo.dot(ld);
      float cc = lo.dot(lo) - r * r;
      if (cc < 0) return true;  // inside
      float disc = b * b - cc;
      if (disc < 0) return true;
      float t = -b - std::sqrt(disc);
      if (t < 0 || t > maxT) return true;
      report(obj, wt.getBasis() * ((lo + ld * t) / r), t);
    }
    return true;
  }
};

namespace {
// Entry distance of the ray into a box, or a negative number when it misses within [0, tmax].
inline float enterBox(const btDbvtAabbMm& box, const BroadphaseRay& r, float tmax) {
  const btVector3& lo = box.Mins();
  const btVector3& hi = box.Maxs();
  const btVector3& inv = r.m_rayDirectionInverse;
  // The sign of each direction component picks the near and far slab without branching.
  float nx = ((r.m_signs[0] ? hi : lo).x() - r.from.x()) * inv.x();
  float fx = ((r.m_signs[0] ? lo : hi).x() - r.from.x()) * inv.x();
  float ny = ((r.m_signs[1] ? hi : lo).y() - r.from.y()) * inv.y();
  float fy = ((r.m_signs[1] ? lo : hi).y() - r.from.y()) * inv.y();
  float nz = ((r.m_signs[2] ? hi : lo).z() - r.from.z()) * inv.z();
  float fz = ((r.m_signs[2] ? lo : hi).z() - r.from.z()) * inv.z();
  float t0 = std::max(std::max(nx, ny), std::max(nz, 0.0f));
  float t1 = std::min(std::min(fx, fy), std::min(fz, tmax));
  return t0 <= t1 ? t0 : -1.0f;
}
}  // namespace

// Nearest boxes first, and the reach shrinks to the closest hit so far: most of the house is never
// looked at by a ray that hits the wall in front of it.
void PhysicsSystem::walkTree(const btDbvtNode* root, BroadphaseRay& walk) {
  if (!root) return;
  struct Item {
    const btDbvtNode* node;
    float t;
  };
  Item stack[128];
  int top = 0;
  auto reach = [&] { return walk.narrow.all ? walk.length : walk.narrow.m_closestHitFraction * walk.length; };
  float t = enterBox(root->volume, walk, reach());
  if (t < 0) return;
  stack[top++] = {root, t};
  while (top > 0) {
    Item it = stack[--top];
    if (it.t > reach()) continue;
    if (it.node->isleaf()) {
      walk.process(static_cast<const btBroadphaseProxy*>(it.node->data));
      continue;
    }
    float r = reach();
    float ta = enterBox(it.node->childs[0]->volume, walk, r);
    float tb = enterBox(it.node->childs[1]->volume, walk, r);
    if (top + 2 > 128) {
      // Deeper than any tree of this size gets; fall back to the plain walk for the rest.
      if (ta >= 0) walkTree(it.node->childs[0], walk);
      if (tb >= 0) walkTree(it.node->childs[1], walk);
      continue;
    }
    // Push the farther child first so the nearer one is visited next.
    if (ta >= 0 && tb >= 0) {
      if (ta < tb) {
        stack[top++] = {it.node->childs[1], tb};
        stack[top++] = {it.node->childs[0], ta};
      } else {
        stack[top++] = {it.node->childs[0], ta};
        stack[top++] = {it.node->childs[1], tb};
      }
    } else if (ta >= 0) {
      stack[top++] = {it.node->childs[0], ta};
    } else if (tb >= 0) {
      stack[top++] = {it.node->childs[1], tb};
    }
  }
}

void PhysicsSystem::castRay(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool all,
                            std::vector<RaycastHit>& out) {
  if (syncPending_) syncTransforms();
  ++raysCast_;
  Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(maxDistance > 0)) return;
  if (!std::isfinite(maxDistance) || maxDistance > 1e6f) maxDistance = 1e6f;
  RayResult cb;
  cb.origin = bt(origin);
  cb.mask = mask;
  cb.all = all;
  cb.length = maxDistance;
  cb.out = &out;
  btVector3 from = bt(origin), to = bt(origin + dir * maxDistance);
  BroadphaseRay walk(cb, from, to, maxDistance);
  walkTree(static_cast<btDbvtBroadphase*>(broadphase_.get())->m_sets[1].m_root, walk);
  walkTree(static_cast<btDbvtBroadphase*>(broadphase_.get())->m_sets[0].m_root, walk);
  if (!all) {
    if (cb.best.collider) out.push_back(cb.best);
  } else {
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  }
  for (auto& h : out) h.point = origin + dir * h.distance;
}

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, LayerMask mask) {
  rayScratch_.clear();
  castRay(origin, direction, maxDistance, mask, false, rayScratch_);
  if (rayScratch_.empty()) return false;
  if (hit) *hit = rayScratch_.front();
  return true;
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  std::vector<RaycastHit> out;
  castRay(origin, direction, maxDistance, mask, true, out);
  return out;
}

}  // namespace eng
