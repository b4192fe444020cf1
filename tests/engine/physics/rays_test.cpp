// Ray casts: walls block, masks are built from layer names, triggers and the volume a ray starts in
// are ignored, and raycastAll sorts its hits.
#include "engine/core/log.h"
#include "physics_fixture.h"

using namespace eng;
using phys_test::PhysicsTest;

namespace {

class Rays : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    auto& s = PhysicsSettings::instance();
    s.setLayerName(8, "Player");
    s.setLayerName(9, "house");
    s.setLayerName(10, "House");
    s.setLayerName(2, "Ignore Raycast");
  }
};

TEST_F(Rays, AWallBlocksTheRayAndAClearLineReaches) {
  auto& player = box("player", {0, 1, 10}, {1, 2, 1}, false, false);
  player.gameObject().setLayer(8);
  auto& wall = box("wall", {0, 1, 5}, {4, 2, 0.2f}, false, false);
  wall.gameObject().setLayer(9);
  LayerMask mask = PhysicsSettings::instance().mask({"house", "Player"});

  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 1, 0}, {0, 0, 1}, 9.0f + 1.0f, &hit, mask));
  EXPECT_EQ(hit.object, &wall.gameObject());
  EXPECT_EQ(hit.collider, &wall);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  // Beside the wall the line to the player is clear.
  ASSERT_TRUE(physics().raycast({6, 1, 0}, (Vec3{0, 1, 10} - Vec3{6, 1, 0}), 20.0f, &hit, mask));
  EXPECT_EQ(hit.object, &player.gameObject());

  // Too short to reach anything.
  EXPECT_FALSE(physics().raycast({0, 1, 0}, {0, 0, 1}, 4.0f, &hit, mask));
}

TEST_F(Rays, MasksByLayerNameAreCaseSensitive) {
  auto& wall = box("wall", {0, 0, 5}, {4, 4, 0.2f}, false, false);
  wall.gameObject().setLayer(9);  // "house"
  auto& enemy = box("enemy", {0, 0, 8}, {1, 1, 1}, false, false);
  enemy.gameObject().setLayer(10);  // "House"
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, PhysicsSettings::instance().mask({"House"})));
  EXPECT_EQ(hit.object, &enemy.gameObject()) << "\"House\" passes through \"house\"";
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, PhysicsSettings::instance().mask({"house"})));
  EXPECT_EQ(hit.object, &wall.gameObject());

  LogCapture log;
  EXPECT_EQ(PhysicsSettings::instance().mask({"Player", "Hoose"}), 1u << 8);
  EXPECT_TRUE(log.containsSubstring("no layer is named \"Hoose\""));
}

TEST_F(Rays, TriggersTheStartingVolumeAndIgnoreRaycastAreSkipped) {
  box("sight", {0, 0, 0}, {30, 30, 30}, true, false);         // a trigger around everything
  box("own", {0, 0, 0}, {1, 1, 1}, false, false);             // the solid the ray starts in
  auto& hidden = box("hidden", {0, 0, 3}, {1, 1, 1}, false, false);
  hidden.gameObject().setLayer(2);
  auto& target = box("target", {0, 0, 6}, {1, 1, 1}, false, false);
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 50, &hit));
  EXPECT_EQ(hit.object, &target.gameObject());
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 50, &hit, kAllLayers));
  EXPECT_EQ(hit.object, &hidden.gameObject()) << "asked for by mask, the layer is hit";
}

TEST_F(Rays, RaycastAllIsSortedOneHitPerColliderAndSeesMovedObjects) {
  for (int i = 3; i >= 1; --i) box("b" + std::to_string(i), {0, 0, i * 3.0f}, {1, 1, 1}, false, false);
  auto hits = physics().raycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name(), "b1");
  EXPECT_EQ(hits[2].object->name(), "b3");
  EXPECT_LT(hits[0].distance, hits[1].distance);

  // Moved by its transform, the box is where the next frame's rays look.
  world.find("b1")->transform().setPosition({10, 0, 3});
  world.step();
  hits = physics().raycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "b2");

  // A degenerate ray hits nothing.
  EXPECT_TRUE(physics().raycastAll({0, 0, 0}, {0, 0, 0}, 100).empty());
}

TEST_F(Rays, HitsRotatedScaledAndOffsetShapes) {
  auto& g = object("crate", {0, 0, 5}, false);
  g.transform().setLocalScale({2, 2, 2});
  g.transform().setEulerAngles({0, 45, 0});
  auto& b = g.addComponent<BoxCollider>();
  b.center = {0, 1, 0};  // scaled with the object: the cube spans y = 1 .. 3
  RaycastHit hit;
  EXPECT_FALSE(physics().raycast({0, 0.5f, 0}, {0, 0, 1}, 20, &hit));
  EXPECT_FALSE(physics().raycast({0, 3.5f, 0}, {0, 0, 1}, 20, &hit));
  ASSERT_TRUE(physics().raycast({0, 2.5f, 0}, {0, 0, 1}, 20, &hit));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-2f) << "the corner of the turned cube points at us";
}

}  // namespace
