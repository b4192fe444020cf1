// The character mover: sliding along walls, staying on the floor, steps and slopes, teleports and
// the contacts it reports.
#include "physics_fixture.h"

using namespace eng;
using phys_test::PhysicsTest;
using Strings = std::vector<std::string>;

namespace {

// Walks a capsule through small scenes and checks where it ends up and what it reports touching.
// Each frame of a walk calls move() with a displacement and then steps the world once, so contacts
// are gathered in the journal as the walk goes on. The expected stopping points follow from the
// capsule's 0.4 m radius: its centre halts that far in front of a wall's face.
class Mover : public PhysicsTest {
 protected:
  // A centre at half the height puts the capsule's lowest point at the object's own position, so y
  // = 0 means standing on the floor.
  CharacterMover& player(Vec3 pos) {
    auto& g = object("player", pos);
    auto& m = g.addComponent<CharacterMover>();
    m.radius = 0.4f;
    m.height = 1.8f;
    m.center = {0, 0.9f, 0};
    return m;
  }
  // One frame of walking: the game's own pattern, a horizontal step plus a constant sink.
  void walk(CharacterMover& m, Vec3 velocity, int frames) {
    // 0.02 s is the length of one step, so a velocity of 2 m/s over 50 frames asks for 2 m. The
    // sink is the same 0.196 m each frame and does not build up like a real fall.
    for (int i = 0; i < frames; ++i) {
      m.move(velocity * 0.02f + Vec3{0, -9.8f * 0.02f, 0});
      steps(1);
    }
  }
};

TEST_F(Mover, StaysOnTheFloorUnderAConstantSink) {
  floor();
  auto& m = player({0, 0.5f, 0});
  walk(m, {1, 0, 0}, 100);
  Vec3 p = m.gameObject().transform().position();
  EXPECT_TRUE(m.grounded());
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_NEAR(p.x, 2.0f, 0.05f);
  // The hits are a set of flags, so the side is tested with a mask and others may be set beside
  // it.
  EXPECT_TRUE(m.lastHits() & kMoverBelow);
}

TEST_F(Mover, SlidesAlongAWallInsteadOfStopping) {
  floor();
  box("wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  auto& m = player({0, 0, 0});
  // Diagonally into the wall at z = 1.9.
  walk(m, {2, 0, 2}, 100);
  Vec3 p = m.gameObject().transform().position();
  EXPECT_LE(p.z, 1.9f - 0.4f + 1e-3f) << "never inside the wall";
  EXPECT_GT(p.z, 1.9f - 0.4f - 0.1f) << "pressed against it";
  EXPECT_GT(p.x, 3.5f) << "kept moving along it";
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_TRUE(m.lastHits() & kMoverSides);
}

TEST_F(Mover, AWallThatLeavesTheMoversLayerOutLetsItThrough) {
  floor();
  auto& wall = box("wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  auto& m = player({0, 0, 0});
  walk(m, {0, 0, 2}, 50);
  EXPECT_LT(m.gameObject().transform().position().z, 1.6f) << "blocked by the wall";
  // Changed while the mover is pressed against the wall at z = 1.5, so the next walk must see the
  // new mask without either object being recreated.
  wall.pairLayers = ~LayerMask{1};  // leaves layer 0, the mover's, out
  walk(m, {0, 0, 2}, 50);
  EXPECT_GT(m.gameObject().transform().position().z, 2.5f) << "walked through";
}

// The low box's top is at 0.2 m and the tall one's at 1.0 m, so the default step height must lie
// between them. Both begin at z = 2, where a blocked capsule stops at z = 1.6.
TEST_F(Mover, ClimbsStepsUpToTheStepHeightOnly) {
  floor();
  box("low", {0, 0.1f, 3}, {4, 0.2f, 2});
  box("tall", {5, 0.5f, 3}, {4, 1.0f, 2});
  auto& low = player({0, 0, 0});
  walk(low, {0, 0, 2}, 100);
  EXPECT_NEAR(low.gameObject().transform().position().y, 0.2f, 0.05f) << "stepped up onto the low box";
  EXPECT_GT(low.gameObject().transform().position().z, 3.0f);

  world.destroy(low.gameObject());
  steps(1);
  auto& high = player({5, 0, 0});
  walk(high, {0, 0, 2}, 100);
  EXPECT_NEAR(high.gameObject().transform().position().y, 0.0f, 0.05f);
  EXPECT_LT(high.gameObject().transform().position().z, 2.0f - 0.4f + 1e-2f) << "the tall box blocks";
}

TEST_F(Mover, SlopeLimitDecidesWalkable) {
  floor();
  auto ramp = [&](const char* name, float x, float degrees) {
    // The box is centred at floor level and tilted about its middle, so its near half is buried
    // and the far half rises out of the floor without a lip.
    auto& b = box(name, {x, 0, 6}, {2, 0.2f, 8}, false, false);
    b.gameObject().transform().setEulerAngles({-degrees, 0, 0});
  };
  ramp("gentle", 0, 20);
  ramp("steep", 5, 60);
  auto& a = player({0, 0, 0});
  walk(a, {0, 0, 2}, 250);  // the ramp rises from z = 6 to its top at z = 9.8, 1.4 up
  EXPECT_GT(a.gameObject().transform().position().y, 0.8f) << "walked up the 20 degree ramp";
  world.destroy(a.gameObject());
  steps(1);
  auto& b = player({5, 0, 0});
  walk(b, {0, 0, 2}, 250);
  EXPECT_LT(b.gameObject().transform().position().y, 0.5f) << "the 60 degree ramp is a wall";
}

TEST_F(Mover, TouchingIsReportedAsOneContactToBothSides) {
  floor();
  box("wall", {0, 1.5f, 1}, {4, 3, 0.2f});
  auto& m = player({0, 0.2f, 0});
  walk(m, {0, 0, 2}, 50);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "player:contact:wall"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "wall:contact:player"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "player:contact:floor"), 1) << "the floor is touched too";
  // Ten frames back take the mover 0.4 m off the wall, which ends the contact. The journal is then
  // emptied so that the count below covers the second approach alone.
  walk(m, {0, 0, -2}, 10);
  take();
  walk(m, {0, 0, 2}, 20);
  j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "player:contact:wall"), 1) << "walking back into it begins again";
}

TEST_F(Mover, SettingTheTransformTeleportsIt) {
  floor();
  box("wall", {0, 1.5f, 5}, {20, 3, 0.2f});
  auto& m = player({0, 0, 0});
  walk(m, {0, 0, 0}, 5);
  m.gameObject().transform().setPosition({0, 0, 8});  // the other side of the wall
  walk(m, {0, 0, 1}, 10);
  EXPECT_GT(m.gameObject().transform().position().z, 8.1f);
  RaycastHit hit;
  // The ray runs from z = 12 to z = 2 and would reach the wall at z = 5.1 if the mover's shape had
  // stayed behind at its old place.
  ASSERT_TRUE(physics().raycast({0, 1, 12}, {0, 0, -1}, 10, &hit));
  EXPECT_EQ(hit.object, &m.gameObject()) << "rays find the mover where it now is";
}

}  // namespace
