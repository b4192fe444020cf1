/*
 * Routes motion commands to a Bullet body that may not exist yet. While body_ is null, velocities
 * and pushes collect in the pending fields; once it is set, the same calls act on the body
 * directly and wake it. Every force, torque and explosion ends in applyForce, which alone
 * interprets the push mode. Activation, deactivation and kinematic changes go through
 * PhysicsSystem::bodyChanged, which rebuilds the object's colliders.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace eng {

GLOOM_COMPONENT(Rigidbody, Component);

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass)
      .field("linearDamping", &Rigidbody::linearDamping)
      .field("angularDamping", &Rigidbody::angularDamping)
      .field("gravity", &Rigidbody::gravity)
      .field("kinematic", &Rigidbody::kinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation);
}

namespace {
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

void Rigidbody::onActivate() { PhysicsSystem::of(world()).bodyChanged(gameObject()); }
// Looks the system up rather than using of(), which would create one just to be told that a body
// has gone.
void Rigidbody::onDeactivate() {
  if (auto* s = world().system<PhysicsSystem>()) {
    // Colliders rebuild without this body; they see it as inactive already.
    s->bodyChanged(gameObject());
  }
}
void Rigidbody::onDestroy() {
  if (body_ && shapeCollider_ && shapeCollider_->registered()) PhysicsSystem::of(world()).bodyChanged(gameObject());
}

Vec3 Rigidbody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : pendingVelocity_; }
void Rigidbody::setVelocity(Vec3 v) {
  if (body_) {
    body_->setLinearVelocity(bt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect until something else woke it.
    body_->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}
Vec3 Rigidbody::angularVelocity() const { return body_ ? fromBt(body_->getAngularVelocity()) : pendingAngular_; }
void Rigidbody::setAngularVelocity(Vec3 w) {
  if (freezeRotation) return;
  if (body_) {
    body_->setAngularVelocity(bt(w));
    body_->activate(true);
  } else {
    pendingAngular_ = w;
  }
}

void Rigidbody::applyForce(Vec3 f, PushMode mode, bool torque) {
  if (kinematic) return;  // nothing pushes a kinematic body
  float m = std::max(mass, 1e-4f);
  if (!body_) {
    // No simulated body yet: remember the change of motion. Continuous forces act over one step.
    float step = attached() ? world().time().fixedDeltaTime() : 0.02f;
    Vec3 dv;
    switch (mode) {
      // With mass 2 and step 0.02, a Force of 10 adds 0.1 to the velocity, while an Impulse of 10
      // adds 5 whatever the step.
      case PushMode::Force: dv = f * (step / m); break;
      case PushMode::Acceleration: dv = f * step; break;
      case PushMode::Impulse: dv = f / m; break;
      case PushMode::VelocityStep: dv = f; break;
    }
    (torque ? pendingAngular_ : pendingVelocity_) += dv;
    return;
  }
  // Fields written since the last step (a mass set just before the push) count already.
  if (shapeCollider_ && shapeCollider_->registered()) PhysicsSystem::of(world()).syncBody(*this, *shapeCollider_);
  body_->activate(true);
  if (!torque) {
    switch (mode) {
      case PushMode::Force: body_->applyCentralForce(bt(f)); break;
      // Bullet divides the summed force by mass, so multiplying here cancels that: 3 on a mass of
      // 2 goes in as 6 and accelerates at 3.
      case PushMode::Acceleration: body_->applyCentralForce(bt(f * m)); break;
      case PushMode::Impulse: body_->applyCentralImpulse(bt(f)); break;
      case PushMode::VelocityStep: body_->setLinearVelocity(body_->getLinearVelocity() + bt(f)); break;
    }
  } else {
    if (freezeRotation) return;
    btMatrix3x3 inertia = body_->getInvInertiaTensorWorld();
    // A zero determinant means the tensor has no inverse, so the torque is then passed unscaled.
    bool hasInertia = inertia.determinant() != 0;
    switch (mode) {
      case PushMode::Force: body_->applyTorque(bt(f)); break;
      case PushMode::Acceleration:
        // The tensor read above is already the inverse inertia; inverting it gives the inertia
        // that turns an angular acceleration into a torque.
        body_->applyTorque(hasInertia ? inertia.inverse() * bt(f) : bt(f));
        break;
      case PushMode::Impulse: body_->applyTorqueImpulse(bt(f)); break;
      case PushMode::VelocityStep: body_->setAngularVelocity(body_->getAngularVelocity() + bt(f)); break;
    }
  }
}

void Rigidbody::addForce(Vec3 force, PushMode mode) { applyForce(force, mode, false); }
void Rigidbody::addLocalForce(Vec3 force, PushMode mode) {
  applyForce(gameObject().transform().rotation() * force, mode, false);
}
void Rigidbody::addTorque(Vec3 torque, PushMode mode) { applyForce(torque, mode, true); }
void Rigidbody::addLocalTorque(Vec3 torque, PushMode mode) {
  applyForce(gameObject().transform().rotation() * torque, mode, true);
}

void Rigidbody::addExplosion(float force, Vec3 position, float radius, float upwards, PushMode mode) {
  Vec3 c = body_ ? fromBt(body_->getCenterOfMassPosition()) : gameObject().transform().position();
  float dist = Vec3::distance(c, position);
  // A radius of 0 (or less) reaches everywhere at full strength.
  if (radius > 0 && dist > radius) return;
  // Falls off linearly to zero at the edge: force 100, radius 10 and distance 2.5 give 75.
  float strength = radius > 0 ? force * (1.0f - dist / radius) : force;
  // Lowering the origin tilts the push upwards without changing its strength, which used the real
  // position. A body 3 to the side with upwards 4 is pushed along (0.6, 0.8, 0).
  Vec3 from = position - Vec3{0, upwards, 0};
  Vec3 dir = (c - from).normalized();
  if (dir.sqrLength() == 0) dir = Vec3::up();
  applyForce(dir * strength, mode, false);
}

void Rigidbody::setKinematic(bool on) {
  if (kinematic == on) return;
  // Must be set before bodyChanged, so that the rebuild sees the new kind.
  kinematic = on;
  if (body_ && attached()) PhysicsSystem::of(world()).bodyChanged(gameObject());
}

void Rigidbody::setGravity(bool on) {
  gravity = on;
  if (body_) {
    appliedGravity_ = on;
    Vec3 g = on ? PhysicsSettings::instance().gravity : Vec3{};
    body_->setGravity(bt(g));
    body_->activate(true);
  }
}

// False without a body, so it does not tell a moving body from one not yet built.
bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }
void Rigidbody::wakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace eng
