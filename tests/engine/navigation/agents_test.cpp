// Agents on the fixture level: walking round the wall, remaining distance, pausing with speed 0,
// stopping distance, disabled agents and warps, unreachable destinations.
#include <cmath>

#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;

namespace {

TEST_F(NavTest, AgentWalksAroundTheWallWithRemainingDistanceKnownAtOnce) {
  auto& a = agent("enemy", {0, 0, -5});
  a.speed = 3.5f;
  frames(1);
  EXPECT_TRUE(a.isOnMesh());
  // Infinity, not zero, stands for having no path, so a caller testing for a small remaining
  // distance does not take an idle agent for one that has arrived.
  EXPECT_TRUE(std::isinf(a.remainingDistance())) << "no destination, no path";
  ASSERT_TRUE(a.setDestination({0, 0, 5}));
  float start = a.remainingDistance();
  EXPECT_NEAR(start, nav().pathLength({0, 0, -5}, {0, 0, 5}), 0.05f) << "known before any frame";

  // Each frame's remaining distance is compared with the frame before, with 0.05 of slack for
  // small corrections. The loop gives up after 600 frames, which is 10 seconds at the 60 frames
  // per second used below.
  float last = start;
  bool facedTravel = false;
  int frame = 0;
  for (; frame < 600 && a.remainingDistance() > 0.1f; ++frame) {
    frames(1);
    float now = a.remainingDistance();
    EXPECT_LE(now, last + 0.05f) << "frame " << frame;
    last = now;
    Vec3 v = a.velocity();
    // Below a speed of 1 the direction of travel means little, so those frames are skipped. A dot
    // product of 0.95 allows about 18 degrees between facing and velocity, and one such frame is
    // enough.
    if (v.length() > 1.0f && Vec3::dot(a.transform().forward(), v.normalized()) > 0.95f) facedTravel = true;
  }
  EXPECT_LT(a.remainingDistance(), 0.1f);
  EXPECT_TRUE(facedTravel) << "the agent turns to face where it goes";
  Vec3 p = a.transform().position();
  EXPECT_NEAR(p.x, 0, 0.15f);
  EXPECT_NEAR(p.z, 5, 0.15f);
  // About path length / speed, plus a little for turning and slowing down at the end.
  EXPECT_LT(frame / 60.0f, start / 3.5f + 1.5f);
  // The lower bound catches an agent that jumps or outruns its speed: a path of 14 units at 3.5
  // has to take at least 3.9 seconds.
  EXPECT_GT(frame / 60.0f, start / 3.5f - 0.1f);
}

TEST_F(NavTest, SpeedZeroPausesAndKeepsTheDestination) {
  auto& a = agent("enemy", {-8, 0, -5});
  frames(1);
  ASSERT_TRUE(a.setDestination({8, 0, -5}));
  frames(30);
  // Half a second in, at most 1.75 of the 16 units are walked, so the pause falls in the middle of
  // the walk.
  a.speed = 0;
  frames(60);  // it slows to a halt
  Vec3 held = a.transform().position();
  float remaining = a.remainingDistance();
  frames(60);
  EXPECT_NEAR(Vec3::distance(a.transform().position(), held), 0, 0.01f);
  EXPECT_NEAR(a.remainingDistance(), remaining, 0.01f);
  EXPECT_TRUE(a.hasDestination());
  a.speed = 3.5f;
  frames(60);
  // Stopping it is the same pause.
  a.setStopped(true);
  frames(60);
  held = a.transform().position();
  frames(30);
  EXPECT_NEAR(Vec3::distance(a.transform().position(), held), 0, 0.01f);
  a.setStopped(false);
  // No second setDestination is made, so arriving shows that both pauses kept the destination. 330
  // frames at 3.5 cover up to 19 units, more than the whole walk.
  frames(330);
  EXPECT_NEAR(a.transform().position().x, 8, 0.2f) << "and goes on to it";
}

// The agent moves its object; its collider follows and trigger volumes on the way hear it.
class Doorway : public Component {
 public:
  int enters = 0, leaves = 0;
  // The comparison adds 1 or 0, so colliders of objects with other names are not counted.
  void onTriggerEnter(Component& other) override { enters += other.gameObject().name() == "enemy"; }
  void onTriggerLeave(Component& other) override { leaves += other.gameObject().name() == "enemy"; }
};

TEST_F(NavTest, AgentDrivenObjectPassesThroughATriggerVolume) {
  auto& volume = world.createObject("doorway");
  volume.transform().setPosition({0, 1, -5});
  auto& box = volume.addComponent<BoxCollider>();
  // Centred on x = 0, the volume spans x from -0.5 to 0.5 and lies across the agent's straight
  // line along z = -5.
  box.size = {1, 2, 4};
  box.isTrigger = true;
  auto& door = volume.addComponent<Doorway>();
  auto& a = agent("enemy", {-8, 0, -5});
  // Raised by 1, the sphere's centre passes at the middle height of the volume.
  a.gameObject().addComponent<SphereCollider>().center = {0, 1, 0};
  frames(1);
  ASSERT_TRUE(a.setDestination({8, 0, -5}));
  frames(60);
  EXPECT_EQ(door.enters, 0);
  frames(120);
  EXPECT_GT(a.transform().position().x, 1.0f);
  // The agent is inside for many frames, yet entering must be reported once, not once per frame.
  EXPECT_EQ(door.enters, 1);
  frames(200);
  EXPECT_EQ(door.leaves, 1);
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkShortOfTheTarget) {
  auto& a = agent("dog", {-8, 0, -5});
  a.stoppingDistance = 0.5f;
  frames(1);
  ASSERT_TRUE(a.setDestination({0, 0, -5}));
  frames(300);
  float left = a.remainingDistance();
  EXPECT_NEAR(left, 0.5f, 0.1f) << "it stops at the stopping distance, not on the target";
  Vec3 held = a.transform().position();
  frames(60);
  EXPECT_NEAR(Vec3::distance(a.transform().position(), held), 0, 0.02f);
}

TEST_F(NavTest, DisabledAgentKeepsItsDestinationAndWarpsWhereItWasPut) {
  auto& a = agent("enemy", {-8, 0, -5});
  frames(1);
  a.setEnabled(false);
  // The call returns false because a disabled agent gets no path now, but the destination is
  // stored and taken up at line of enabling below.
  EXPECT_FALSE(a.setDestination({8, 0, -5}));
  EXPECT_TRUE(a.hasDestination());
  a.transform().setPosition({6, 0, -8});
  frames(30);
  EXPECT_EQ(a.transform().position(), (Vec3{6, 0, -8})) << "a disabled agent does not move";
  a.setEnabled(true);
  frames(1);
  EXPECT_NEAR(a.transform().position().x, 6, 0.2f) << "enabled again, it starts where it was put";
  // From the new place the way is 2 across and 3 along, about 3.6 units; measured from the old
  // place it would be 16.
  EXPECT_NEAR(a.remainingDistance(), Vec3::distance({6, 0, -8}, {8, 0, -5}), 0.3f);
  frames(120);
  EXPECT_NEAR(a.transform().position().x, 8, 0.2f);
  EXPECT_NEAR(a.transform().position().z, -5, 0.2f);
}

TEST_F(NavTest, UnreachableDestinationLeadsToTheNearestPoint) {
  auto& a = agent("enemy", {0, 0, -5});
  frames(1);
  EXPECT_TRUE(a.setDestination({30, 0, 0})) << "a partial path is a path";
  float r = a.remainingDistance();
  EXPECT_TRUE(std::isfinite(r));
  frames(400);
  EXPECT_GT(a.transform().position().x, 9.0f);
  // Measured to the requested point the distance could not get this small, as x = 30 is never
  // reached.
  EXPECT_LT(a.remainingDistance(), 0.2f) << "it counts to the nearest reachable point";

  // This far out no path is found at all, and the earlier partial path must not go on supplying a
  // distance.
  EXPECT_FALSE(a.setDestination({200, 0, 0}));
  EXPECT_TRUE(std::isinf(a.remainingDistance()));
}

TEST_F(NavTest, AgentsStandStillAtTimeScaleZero) {
  auto& a = agent("enemy", {-8, 0, -5});
  frames(1);
  a.setDestination({8, 0, -5});
  world.setTimeScale(0);
  Vec3 p = a.transform().position();
  frames(60);
  // Exact equality is meant: at scale zero not even a rounding step may reach the position.
  EXPECT_EQ(a.transform().position(), p);
  world.setTimeScale(1);
  frames(10);
  EXPECT_GT(a.transform().position().x, p.x + 0.1f);
}

}  // namespace
