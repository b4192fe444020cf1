#pragma once
// A simulated body: it moves the colliders of its object (the first collider is the body's shape;
// further colliders on the object follow the object). Added at run time it takes over at once, so
// an impulse given in the same frame is not lost.

#include "engine/core/component.h"
#include "engine/core/run_state.h"

class btRigidBody;

namespace eng {

enum class PushMode {
  Force,           // mass * distance / time^2, applied over the next physics step
  Acceleration,    // distance / time^2, ignores mass, over the next step
  Impulse,         // mass * distance / time, at once
  VelocityStep,  // distance / time, ignores mass, at once
};

class Collider;

// What the physics system keeps for a body while it is simulated.
struct RigidbodyRun {
  btRigidBody* body_ = nullptr;  // owned by the collider that is this body's shape
  Collider* shapeCollider_ = nullptr;
  // Velocities and impulses given while no body exists yet (before the first collider registers).
  Vec3 pendingVelocity_, pendingAngular_;
  Vec3 preStepVelocity_;  // for the relative velocity of contacts found after the solver ran
  Vec3 pendingImpulse_, pendingTorqueImpulse_;
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  bool appliedFreeze_ = false;
  float appliedMass_ = 1.0f;
  float appliedLinearDamping_ = 0.0f, appliedAngularDamping_ = 0.05f;
};

class Rigidbody : public Component, private FreshOnCopy<RigidbodyRun> {
 public:
  float mass = 1.0f;
  // Fractions of the velocity lost per second (0..1).
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool gravity = true;
  bool kinematic = false;
  bool freezeRotation = false;

  static void reflect(TypeBuilder<Rigidbody>& t);

  Rigidbody() = default;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 force, PushMode mode = PushMode::Force);
  void addLocalForce(Vec3 force, PushMode mode = PushMode::Force);
  void addTorque(Vec3 torque, PushMode mode = PushMode::Force);
  void addLocalTorque(Vec3 torque, PushMode mode = PushMode::Force);
  // A push away from `position` (towards it for a negative force) that falls off linearly to nothing
  // at `radius` from the body's centre; bodies farther away are untouched. `upwards` lifts the
  // apparent explosion point by that much below the body, throwing it upwards as well.
  void addExplosion(float force, Vec3 position, float radius, float upwards = 0.0f,
                         PushMode mode = PushMode::Force);

  // Setters that take effect at once (plain field writes are picked up at the next step).
  void setKinematic(bool on);
  void setGravity(bool on);

  // True while the simulation moves it (awake or asleep).
  bool simulated() const { return body_ != nullptr; }
  bool isSleeping() const;
  void wakeUp();

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  friend struct PairFilter;
  void applyForce(Vec3 force, PushMode mode, bool torque);

};

}  // namespace eng

#include "engine/core/reflect.h"
GLOOM_ENUM(eng::PushMode, "Force", "Acceleration", "Impulse", "VelocityStep");
