#pragma once
// A small level for the navigation tests: a 20 x 20 m floor with a wall across the middle that
// leaves a gap at its east end, and a separate platform no one can walk to.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"

namespace nav_test {

inline void staticBox(eng::World& w, const std::string& name, eng::Vec3 pos, eng::Vec3 size) {
  auto& g = w.createObject(name);
  g.transform().setPosition(pos);
  g.addComponent<eng::BoxCollider>().size = size;
  g.addComponent<eng::NavMeshStatic>();
}

// Floor top at y = 0 over x, z in -10..10; the wall spans x = -10..6 at z = 0; the platform is at
// x = 30, out of reach.
inline void buildLevel(eng::World& w) {
  staticBox(w, "floor", {0, -0.5f, 0}, {20, 1, 20});
  staticBox(w, "wall", {-2, 1, 0}, {16, 2, 0.4f});
  staticBox(w, "platform", {30, -0.5f, 0}, {6, 1, 6});
}

class NavTest : public ::testing::Test {
 protected:
  eng::World world;
  std::string dir;

  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("gloom-nav-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    std::filesystem::remove_all(dir);
    nav().setCacheDirectory(dir);
    buildLevel(world);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  eng::NavigationSystem& nav() { return eng::NavigationSystem::of(world); }

  eng::NavAgent& agent(const std::string& name, eng::Vec3 pos) {
    auto& g = world.createObject(name);
    g.transform().setPosition(pos);
    return g.addComponent<eng::NavAgent>();
  }
  void frames(int n) { world.runFrames(n); }
};

}  // namespace nav_test
