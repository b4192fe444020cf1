// The baked mesh is cached beside the scene with a hash of its inputs: an unchanged scene loads it,
// a changed one bakes again, a damaged file is reported and replaced.
#include <fstream>

#include "engine/core/log.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;

namespace {

TEST_F(NavTest, CacheIsReusedUntilTheGeometryChanges) {
  NavGeometry g = nav().collectGeometry();
  ASSERT_EQ(g.triangleCount(), 36u);
  std::string path = dir + "/level.navmesh";
  bool baked = false;
  auto first = NavMesh::loadOrBake(path, g, {}, &baked);
  ASSERT_TRUE(first);
  EXPECT_TRUE(baked);
  auto second = NavMesh::loadOrBake(path, g, {}, &baked);
  ASSERT_TRUE(second);
  EXPECT_FALSE(baked) << "unchanged inputs load the file";
  EXPECT_EQ(second->data(), first->data());
  EXPECT_EQ(second->findPath({0, 0, -5}, {0, 0, 5}).corners.size(), first->findPath({0, 0, -5}, {0, 0, 5}).corners.size());

  // Moving one box, or changing the agent, invalidates the file.
  g.vertices[0].x += 0.5f;
  NavMesh::loadOrBake(path, g, {}, &baked);
  EXPECT_TRUE(baked);
  NavMeshSettings fat;
  fat.agentRadius = 1.0f;
  auto m = NavMesh::loadOrBake(path, g, fat, &baked);
  EXPECT_TRUE(baked);
  EXPECT_FLOAT_EQ(NavMesh::load(path, NavMesh::inputHash(g, fat))->settings().agentRadius, 1.0f);
}

TEST_F(NavTest, DamagedCacheIsReportedAndRebaked) {
  NavGeometry g = nav().collectGeometry();
  std::string path = dir + "/level.navmesh";
  ASSERT_TRUE(NavMesh::loadOrBake(path, g, {}));
  auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size - 40);
  std::string error;
  EXPECT_EQ(NavMesh::load(path, NavMesh::inputHash(g, {}), &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  {
    LogCapture log;
    bool baked = false;
    EXPECT_TRUE(NavMesh::loadOrBake(path, g, {}, &baked));
    EXPECT_TRUE(baked);
    EXPECT_TRUE(log.containsSubstring("baking anew"));
  }
  // A flipped byte in the mesh is caught by the checksum.
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\x5a');
  }
  EXPECT_EQ(NavMesh::load(path, NavMesh::inputHash(g, {}), &error), nullptr);
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

TEST_F(NavTest, SceneMeshIsCachedBesideTheSceneAndLoadedNextTime) {
  auto source = [](World& w, const std::string&) {
    nav_test::buildLevel(w);
    return true;
  };
  {
    World w;
    NavigationSystem::of(w).setCacheDirectory(dir);
    w.setSceneSource(source);
    ASSERT_TRUE(w.loadSceneNow("Fixture"));
    ASSERT_TRUE(NavigationSystem::of(w).mesh());
    EXPECT_TRUE(NavigationSystem::of(w).lastBuildBaked());
    EXPECT_EQ(NavigationSystem::of(w).cachePath().rfind(dir + "/Fixture-", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(NavigationSystem::of(w).cachePath()));
  }
  World w;
  NavigationSystem::of(w).setCacheDirectory(dir);
  w.setSceneSource(source);
  ASSERT_TRUE(w.loadSceneNow("Fixture"));
  ASSERT_TRUE(NavigationSystem::of(w).mesh());
  EXPECT_FALSE(NavigationSystem::of(w).lastBuildBaked()) << "the second load reads the cache";
  EXPECT_EQ(NavigationSystem::of(w).buildCount(), 1);

  // Another level built into the same scene gets a file of its own; the first stays valid.
  nav_test::staticBox(w, "crate", {3, 0.5f, 3}, {1, 1, 1});
  ASSERT_TRUE(NavigationSystem::of(w).mesh());
  EXPECT_TRUE(NavigationSystem::of(w).lastBuildBaked());
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.path().extension() == ".navmesh";
  EXPECT_EQ(files, 2u);
}

}  // namespace
