// Rigid bodies: impulses, explosions, torque, gravity switching, bodies added at run time,
// teleports, and collision-begin contacts.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "physics_fixture.h"

using namespace eng;
using phys_test::PhysicsTest;
using Strings = std::vector<std::string>;

namespace {

// Gives boxes impulses, forces, torques and switches, then advances the world in fixed steps of
// 0.02 s and compares velocity and position with hand-worked values. Bodies start without gravity
// unless a test asks for it, so a measured motion comes from the push under test. Pushes are
// requested between steps and read back after the next one, which is why a step stands between
// each push and its check. The last test turns to colliders that must be refused, and checks that
// the rest of the world still runs.
class Bodies : public PhysicsTest {
 protected:
  // The collider goes on first and the body joins it on the same object. Mass and gravity are set
  // before any step runs. The box is 0.5 m wide, so it rests with its centre at y = 0.25.
  Rigidbody& body(const std::string& name, Vec3 pos, float mass = 1.0f, bool gravity = false) {
    auto& b = box(name, pos, {0.5f, 0.5f, 0.5f});
    auto& rb = b.gameObject().addComponent<Rigidbody>();
    rb.mass = mass;
    rb.gravity = gravity;
    return rb;
  }
};

TEST_F(Bodies, ImpulseGivesMomentumAndTheObjectMoves) {
  auto& rb = body("plate", {0, 5, 0}, 2.0f);
  Vec3 start{0, 5, 0};
  Vec3 target{4, 5, 0};
  rb.addForce((target - start) * 5.0f, PushMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-3f);  // 20 / 2 kg
  // With the step above this makes ten, or 0.2 s, so 10 m/s carries the plate 2 m.
  steps(9);
  EXPECT_NEAR(rb.gameObject().transform().position().x, 10.0f * 0.2f, 1e-2f);
  EXPECT_NEAR(rb.gameObject().transform().position().y, 5.0f, 1e-4f) << "gravity is off";
}

// The push falls off linearly with the distance of the body's centre: 2 m of a 10 m radius leaves
// 0.8 of the force, 6 m leaves 0.4. The puller is 5 m into a radius of 20, so 0.75 of 20 gives 15
// m/s towards the origin.
TEST_F(Bodies, ExplosionPushesWithFalloffAndNegativeForcePulls) {
  auto& near = body("near", {2, 0, 0});
  auto& far = body("far", {6, 0, 0});
  auto& outside = body("outside", {0, 0, 12});
  auto& puller = body("puller", {-5, 0, 0});
  for (Rigidbody* rb : {&near, &far, &outside}) rb->addExplosion(500, {0, 0, 0}, 10, 0, PushMode::Impulse);
  puller.addExplosion(-20, {0, 0, 0}, 20, 0, PushMode::Impulse);
  steps(1);
  EXPECT_NEAR(near.velocity().x, 500 * 0.8f, 0.5f);
  EXPECT_NEAR(far.velocity().x, 500 * 0.4f, 0.5f);
  EXPECT_EQ(outside.velocity(), Vec3{}) << "beyond the radius nothing happens";
  EXPECT_GT(puller.velocity().x, 0) << "a negative force draws the body towards the point";
  EXPECT_NEAR(puller.velocity().x, 20 * 0.75f, 0.1f);
}

TEST_F(Bodies, ExplosionForceActsOverOneStepThenGravityTakesOver) {
  floor();
  auto& rb = body("lamp", {0, 3, 0}, 1.0f, false);
  // The point is 5 m away in a radius of 10, so half of 500 acts for one step: 250 * 0.02 s / 1 kg
  // = 5 m/s. The negative sign turns it towards +z.
  rb.addExplosion(-500, {0, 3, 5}, 10);
  steps(1);
  EXPECT_NEAR(rb.velocity().z, 500 * 0.5f * 0.02f, 0.05f) << "force mode: F * step / m";
  // Clears the 5 m/s sideways speed, so that the fall that follows is straight down onto the
  // floor.
  rb.setVelocity({});
  rb.gravity = true;
  steps(100);
  EXPECT_NEAR(rb.gameObject().transform().position().y, 0.25f, 0.05f) << "fell and rests on the floor";
}

TEST_F(Bodies, RelativeTorqueSpinsAboutLocalAxesAndFreezeRotationStopsIt) {
  auto& spinner = body("spinner", {0, 0, 0});
  spinner.gameObject().transform().setEulerAngles({0, 90, 0});
  spinner.addLocalTorque({0, 0, 4}, PushMode::Impulse);  // local +Z is world +X here
  auto& frozen = body("frozen", {5, 0, 0});
  frozen.freezeRotation = true;
  frozen.addLocalTorque({2, 3, 4}, PushMode::Impulse);
  steps(1);
  Vec3 w = spinner.angularVelocity();
  EXPECT_GT(w.x, 1.0f);
  EXPECT_NEAR(w.z, 0, 1e-3f);
  // Compared exactly, since a frozen body must take up no spin at all, not merely a small one.
  EXPECT_EQ(frozen.angularVelocity(), Vec3{});
  steps(10);
  EXPECT_TRUE(frozen.gameObject().transform().rotation() == Quat());
  EXPECT_GT(Quat::angle(spinner.gameObject().transform().rotation(), Quat::euler(0, 90, 0)), 5.0f);
}

// The box has already been through a step as a bare collider. The impulse is given before the new
// body has seen one, and must be kept for it: 15 m/s over 0.02 s lifts it from y = 1 to 1.3.
TEST_F(Bodies, BodyAddedAtRunTimeTakesTheImpulseOfTheSameFrame) {
  auto& weapon = box("weapon", {0, 1, 0}, {0.2f, 0.2f, 0.2f});
  steps(1);
  auto& rb = weapon.gameObject().addComponent<Rigidbody>();
  rb.gravity = false;
  rb.addForce({3, 15, 3}, PushMode::Impulse);
  steps(1);
  EXPECT_NEAR(rb.velocity().y, 15, 1e-3f);
  EXPECT_GT(weapon.gameObject().transform().position().y, 1.2f);
}

TEST_F(Bodies, KinematicAndGravitySwitches) {
  floor();
  auto& rb = body("crate", {0, 5, 0}, 1.0f, true);
  rb.setKinematic(true);
  steps(20);
  EXPECT_FLOAT_EQ(rb.gameObject().transform().position().y, 5.0f);
  rb.addForce({0, 100, 0}, PushMode::Impulse);
  steps(1);
  EXPECT_FLOAT_EQ(rb.gameObject().transform().position().y, 5.0f) << "nothing pushes a kinematic body";
  // The impulse given while kinematic must be gone, not stored. At 100 m/s the crate would rise 20
  // m in these ten steps instead of falling.
  rb.setKinematic(false);
  steps(10);
  EXPECT_LT(rb.gameObject().transform().position().y, 4.8f);
  rb.setGravity(false);
  // Switching gravity off leaves the speed gained so far, so the velocity has to be cleared as
  // well for the crate to hang still.
  rb.setVelocity({});
  float y = rb.gameObject().transform().position().y;
  steps(10);
  EXPECT_NEAR(rb.gameObject().transform().position().y, y, 1e-4f);
}

TEST_F(Bodies, DisablingTheBodyLeavesAStaticCollider) {
  auto& rb = body("crate", {0, 5, 0}, 1.0f, true);
  steps(10);
  rb.setEnabled(false);
  // The height is read after the body is disabled, ten steps into its fall, so the exact
  // comparison below shows that it stops in mid-air.
  float y = rb.gameObject().transform().position().y;
  steps(20);
  EXPECT_FLOAT_EQ(rb.gameObject().transform().position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 10, 0}, Vec3::down(), 20, &hit));
  EXPECT_EQ(hit.object, &rb.gameObject()) << "the collider stays where the body left it";
  rb.setEnabled(true);
  steps(10);
  EXPECT_LT(rb.gameObject().transform().position().y, y - 0.1f) << "and falls again when the body is back";
}

TEST_F(Bodies, TeleportingByTransformMovesTheBody) {
  auto& rb = body("plate", {0, 0, 0});
  rb.setVelocity({1, 0, 0});
  steps(5);
  // Five steps at 1 m/s had brought the plate to x = 0.1. The next step must start from the new x
  // = 0, ending at 0.02 and not at 0.12.
  rb.gameObject().transform().setPosition({0, 10, 0});
  steps(1);
  Vec3 p = rb.gameObject().transform().position();
  EXPECT_NEAR(p.y, 10, 1e-4f);
  EXPECT_NEAR(p.x, 0.02f, 1e-3f) << "it keeps its velocity from the new place";
}

TEST_F(Bodies, ContactBeginIsReportedOnceToBothSides) {
  auto& fl = floor();
  // floor() creates its box without a listener, so one is added here to hear the floor's side of
  // the contact.
  fl.gameObject().addComponent<phys_test::Listener>();
  auto& rb = body("stone", {0, 1, 0}, 1.0f, true);
  // The stone's underside starts 0.75 m above the floor. The 1.2 s cover the landing and a good
  // while at rest, during which the lasting contact must not be reported again.
  steps(60);
  EXPECT_EQ(take(), (Strings{"floor:contact:stone", "stone:contact:floor"}));
  auto* l = rb.gameObject().getComponent<phys_test::Listener>();
  ASSERT_EQ(l->contacts.size(), 1u);
  EXPECT_NEAR(l->contacts[0].normal.y, 1.0f, 1e-2f) << "the normal points from the floor towards the stone";
  EXPECT_LT(l->contacts[0].relativeVelocity.y, -1.0f);
  EXPECT_EQ(l->contacts[0].other, &fl);
}

}  // namespace

namespace {

TEST_F(Bodies, CollidersOutsideTheWorldStayOutOfTheSimulation) {
  // An infinite or astronomically large shape hangs Bullet's broad phase; such a collider is named
  // on the log and left out, and the rest of the world runs on.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // Serves as the object's name too, which is how the log line is matched to the case.
    const char* what;
    eng::Vec3 pos, size;
    const char* reason;
  };
  const Case cases[] = {
      {"a wall of infinite height", {0, 0, 0}, {1, inf, 1}, "a size of inf"},
      {"a wall of 1e30 m", {0, 0, 0}, {1, 1e30f, 1}, "is out of range"},
      {"a box a million kilometres away", {1e9f, 0, 0}, {1, 1, 1}, "lies outside the world"},
      {"a box at not-a-number", {std::nanf(""), 0, 0}, {1, 1, 1}, "lies outside the world"},
  };
  floor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    // A pointer carries the collider out of the batch's scope, because registration can be judged
    // only after the batch has closed.
    eng::BoxCollider* made = nullptr;
    {
      eng::World::Batch batch(world);  // as a scene load builds it: fields first, then activation
      made = &box(c.what, c.pos, c.size);
    }
    eng::BoxCollider& b = *made;
    EXPECT_FALSE(b.registered());
    EXPECT_TRUE(log.containsSubstring("BoxCollider on \"" + std::string(c.what) + "\" is left out of the physics"));
    EXPECT_TRUE(log.containsSubstring(c.reason)) << c.reason;
  }
  // The four refused colliders still exist as components here. Stepping and casting a ray shows
  // that they do not disturb the floor, which is registered normally.
  steps(2);
  eng::RaycastHit hit;
  EXPECT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.object->name(), "floor");
}

}  // namespace
