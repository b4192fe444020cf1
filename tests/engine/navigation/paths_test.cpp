// Baking, path queries and sampling on the fixture level, and the errors of bad input.
#include <cmath>

#include "engine/core/log.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;

namespace {

TEST_F(NavTest, PathGoesAroundTheWallThroughItsCorners) {
  NavPath p = nav().findPath({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(p.status, NavPath::Status::Complete);
  ASSERT_GE(p.corners.size(), 3u);
  EXPECT_NEAR(p.corners.front().z, -5, 0.2f);
  EXPECT_NEAR(p.corners.back().z, 5, 0.2f);
  // The corners in between pass the wall's open end (x = 6) on the clear side, clearing it by
  // about the agent radius.
  for (size_t i = 1; i + 1 < p.corners.size(); ++i) {
    EXPECT_GT(p.corners[i].x, 6.0f) << "corner " << i;
    EXPECT_LT(p.corners[i].x, 7.5f) << "corner " << i;
  }
  float expected = 0;
  for (size_t i = 1; i < p.corners.size(); ++i) expected += Vec3::distance(p.corners[i - 1], p.corners[i]);
  EXPECT_FLOAT_EQ(p.length(), expected);
  // Around the end: about 2 * sqrt(6.4^2 + 5^2) rather than the straight 10.
  EXPECT_NEAR(nav().pathLength({0, 0, -5}, {0, 0, 5}), 2 * std::sqrt(6.4f * 6.4f + 25.0f), 0.6f);
  // Along one side there is nothing in the way.
  NavPath straight = nav().findPath({-8, 0, -5}, {8, 0, -5});
  EXPECT_EQ(straight.corners.size(), 2u);
  EXPECT_NEAR(straight.length(), 16, 0.1f);
}

TEST_F(NavTest, UnreachableAndOffMeshEnds) {
  // The platform is on the mesh but not connected: the path ends at the nearest reachable point.
  NavPath p = nav().findPath({0, 0, -5}, {30, 0, 0});
  EXPECT_EQ(p.status, NavPath::Status::Partial);
  ASSERT_FALSE(p.corners.empty());
  EXPECT_GT(p.corners.back().x, 9.0f) << "as close to the platform as the floor goes";
  // Nowhere near the mesh at all: no path, infinite length.
  EXPECT_EQ(nav().findPath({0, 0, -5}, {200, 0, 0}).status, NavPath::Status::Invalid);
  EXPECT_TRUE(std::isinf(nav().pathLength({0, 0, -5}, {200, 0, 0})));
  EXPECT_EQ(NavPath{}.length(), 0.0f);
}

TEST_F(NavTest, SamplingFindsTheNearestPointOnTheMesh) {
  Vec3 p;
  ASSERT_TRUE(nav().samplePosition({3, 1.2f, -4}, 2.0f, &p));
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.15f);
  EXPECT_NEAR(p.z, -4, 1e-3f);
  // Inside the wall's footprint the nearest point is beside it.
  ASSERT_TRUE(nav().samplePosition({0, 0, 0}, 2.0f, &p));
  EXPECT_GT(std::fabs(p.z), 0.5f);
  EXPECT_FALSE(nav().samplePosition({0, 8, -4}, 2.0f, &p)) << "too far above";
  EXPECT_TRUE(nav().mesh()->isOnMesh({2, 0, 2}));
  EXPECT_FALSE(nav().mesh()->isOnMesh({20, 0, 2}));
}

TEST_F(NavTest, BadBakeInputIsReportedNotCrashed) {
  std::string error;
  NavGeometry empty;
  EXPECT_EQ(NavMesh::bake(empty, {}, &error), nullptr);
  EXPECT_NE(error.find("not a set of triangles"), std::string::npos) << error;
  NavGeometry bad;
  bad.vertices = {{0, 0, 0}, {1, 0, 0}};
  bad.indices = {0, 1, 5};
  EXPECT_EQ(NavMesh::bake(bad, {}, &error), nullptr);
  EXPECT_NE(error.find("index 5"), std::string::npos) << error;
  // A pillar far too narrow to stand on bakes to nothing walkable.
  NavGeometry pillar;
  pillar.addBox(Mat4::identity(), {0, 0, 0}, {0.2f, 3, 0.2f});
  EXPECT_EQ(NavMesh::bake(pillar, {}, &error), nullptr);
  EXPECT_NE(error.find("nothing in the scene is walkable"), std::string::npos) << error;
}

}  // namespace
