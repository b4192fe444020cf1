#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

namespace eng {

GLOOM_COMPONENT(CharacterMover, Collider);

void CharacterMover::reflect(TypeBuilder<CharacterMover>& t) {
  t.field("radius", &CharacterMover::radius)
      .field("height", &CharacterMover::height)
      .field("stepOffset", &CharacterMover::stepOffset)
      .field("maxSlope", &CharacterMover::maxSlope)
      .field("contactOffset", &CharacterMover::contactOffset);
}

Collider::Signature CharacterMover::signature() const { return {radius, height, 0, 0, 0, 0, 0, 0}; }

std::unique_ptr<btCollisionShape> CharacterMover::makeShape(Vec3) const {
  float r = std::max(radius, 1e-3f);
  return std::make_unique<btCapsuleShape>(r, std::max(height - 2 * r, 0.0f));
}

bool CharacterMover::localContains(Vec3 p, Vec3) const {
  float r = std::max(radius, 1e-3f);
  float half = std::max(height * 0.5f - r, 0.0f);
  float y = std::clamp(p.y, -half, half);
  Vec3 d{p.x, p.y - y, p.z};
  return d.sqrLength() < r * r;
}

void CharacterMover::touch(Collider* other, Vec3 point, Vec3 normal) {
  for (auto& t : touching_)
    if (t.other == other) return;
  touching_.push_back({other, other->order_, point, normal});
}

namespace {
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  const CharacterMover* self;
  btVector3 dir;
  Sweep(const CharacterMover* s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), dir((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<Collider*>(obj->getUserPointer());
    if (!c || c == self || !c->registered() || c->isTrigger) return false;
    if (!PhysicsSettings::instance().collides(self->gameObject().layer(), c->gameObject().layer())) return false;
    if (!((self->pairLayers >> (c->gameObject().layer() & 31)) & 1u) ||
        !((c->pairLayers >> (self->gameObject().layer() & 31)) & 1u))
      return false;
    const GameObject& a = self->gameObject();
    const GameObject& b = c->gameObject();
    if (&a == &b) return false;
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
      if (&t->gameObject() == &a) return false;
    for (const Transform* t = a.transform().parent(); t; t = t->parent())
      if (&t->gameObject() == &b) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are moving away from (or started inside of, facing away) do not block.
    if (n.dot(dir) > -1e-4f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};
}  // namespace

uint32_t CharacterMover::move(Vec3 displacement) {
  flags_ = kMoverNone;
  if (!system_) {
    // Not simulated (inactive): nothing to collide with, so the move is plain.
    if (attached()) gameObject().transform().setPosition(gameObject().transform().position() + displacement);
    return flags_;
  }
  PhysicsSystem& sys = *system_;
  if (sys.syncPending_) sys.syncTransforms();
  // A teleport (transform write) since the last move is where we start from.
  sys.syncCollider(*this);

  Transform& tr = gameObject().transform();
  auto* shape = static_cast<btConvexShape*>(shape_.get());
  btDiscreteDynamicsWorld& world = sys.bullet();
  const float skin = std::max(contactOffset, 1e-3f);
  const float minWalkY = std::cos(std::clamp(maxSlope, 0.0f, 90.0f) * kDeg2Rad);

  Vec3 start = tr.position() + tr.rotation() * center;
  Vec3 pos = start;

  // Sweeps the capsule from pos by d; returns the distance it may travel and fills the hit.
  auto sweep = [&](Vec3 d, Collider** hitCollider, Vec3* normal, Vec3* point) -> float {
    float len = d.length();
    if (len < 1e-6f) return 0;
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(bt(pos));
    to.setOrigin(bt(pos + d));
    Sweep cb(this, from.getOrigin(), to.getOrigin());
    world.convexSweepTest(shape, from, to, cb, 0.0f);
    if (!cb.hasHit()) {
      *hitCollider = nullptr;
      return len;
    }
    *hitCollider = static_cast<Collider*>(cb.m_hitCollisionObject->getUserPointer());
    *normal = fromBt(cb.m_hitNormalWorld).normalized();
    *point = fromBt(cb.m_hitPointWorld);
    return std::max(cb.m_closestHitFraction * len - skin, 0.0f);
  };

  Vec3 horizontal{displacement.x, 0, displacement.z};
  float vertical = displacement.y;
  const size_t touchedBefore = touching_.size();

  // One try at the move with a given step height; returns whether it ended standing on walkable
  // ground, and whether it ended resting on a steep surface above where it started (a climb the
  // slope limit forbids, made possible only by the step lift).
  auto attempt = [&](float step, bool& grounded, bool& climbedSteep) {
    Collider* hit = nullptr;
    Vec3 n, p;
    grounded = false;
    climbedSteep = false;
    // 1. Lift by the step height so low obstacles are walked over.
    float lifted = 0;
    if (horizontal.sqrLength() > 1e-12f && step > 0) {
      lifted = sweep({0, step, 0}, &hit, &n, &p);
      pos.y += lifted;
    }
    // 2. Slide horizontally along what is in the way.
    Vec3 remaining = horizontal;
    for (int i = 0; i < 4 && remaining.sqrLength() > 1e-10f; ++i) {
      float len = remaining.length();
      Vec3 dir = remaining / len;
      float can = sweep(remaining, &hit, &n, &p);
      pos += dir * can;
      if (!hit) break;
      flags_ |= kMoverSides;
      touch(hit, p, n);
      // Too steep to walk up: it acts as a wall, and walls do not lift us.
      if (n.y < minWalkY) {
        n.y = 0;
        n = n.normalized();
        if (n.sqrLength() == 0) break;
      }
      Vec3 rest = dir * (len - can);
      rest -= n * Vec3::dot(rest, n);
      if (Vec3::dot(rest, horizontal) <= 0) break;  // never slide back the way we came
      remaining = rest;
    }
    // 3. Vertical motion: up into a ceiling, or down onto the floor (undoing the lift).
    if (vertical > 0) {
      float can = sweep({0, vertical, 0}, &hit, &n, &p);
      pos.y += can;
      if (hit) {
        flags_ |= kMoverAbove;
        touch(hit, p, n);
      }
    }
    float fall = lifted + std::max(-vertical, 0.0f);
    float down = fall;
    // While walking on the ground, follow it down steps and slopes instead of flying off them.
    if (grounded_ && vertical <= 0 && horizontal.sqrLength() > 0) down += step;
    if (down > 0) {
      float can = sweep({0, -down, 0}, &hit, &n, &p);
      if (hit) {
        pos.y -= can;
        flags_ |= kMoverBelow;
        touch(hit, p, n);
        grounded = n.y >= minWalkY - 1e-4f;
        if (!grounded) {
          // The round bottom on the edge of a step reads as steep; what matters is the surface
          // under the touching point.
          Vec3 in = Vec3{pos.x - p.x, 0, pos.z - p.z}.normalized() * 0.01f;
          RaycastHit under;
          if (sys.raycast(p + in + Vec3{0, 0.05f, 0}, Vec3::down(), 0.1f, &under,
                          PhysicsSettings::instance().collisionMask(gameObject().layer())) &&
              under.normal.y >= minWalkY - 1e-4f)
            grounded = true;
        }
        climbedSteep = !grounded && pos.y > start.y + 1e-3f;
      } else {
        // Only the part we were asked to fall (and the lift) is taken; the snap distance is not.
        pos.y -= fall;
      }
    }
  };

  bool grounded = false, climbedSteep = false;
  attempt(std::max(stepOffset, 0.0f), grounded, climbedSteep);
  if (climbedSteep) {
    // The lift carried us onto a slope too steep to stand on: move again without it.
    pos = start;
    flags_ = kMoverNone;
    touching_.resize(touchedBefore);
    attempt(0.0f, grounded, climbedSteep);
  }
  grounded_ = grounded;
  movedSinceStep_ = true;

  float dt = time().deltaTime();
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
  tr.setPosition(pos - tr.rotation() * center);
  sys.syncCollider(*this);
  return flags_;
}

}  // namespace eng
