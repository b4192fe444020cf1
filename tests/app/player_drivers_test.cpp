// The scripted interaction button and walking the player along the navigation mesh.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"

#ifdef GLOOM_HAVE_NAV
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"

namespace {

void staticBox(eng::World& w, const std::string& name, eng::Vec3 pos, eng::Vec3 size) {
  auto& g = w.createObject(name);
  g.transform().setPosition(pos);
  g.addComponent<eng::BoxCollider>().size = size;
  g.addComponent<eng::NavMeshStatic>();
}

struct WalkTest : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  // One folder per test: CTest runs the cases of this file in parallel processes.
  std::string dir = (std::filesystem::temp_directory_path() /
                     ("gloom-walk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                        .string();
  eng::GameObject* player = nullptr;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    eng::NavigationSystem::of(world).setCacheDirectory(dir);
    // A floor with a wall across it that leaves a gap at the east end.
    staticBox(world, "floor", {0, -0.5f, 0}, {20, 1, 20});
    staticBox(world, "wall", {-2, 1, 0}, {16, 2, 0.4f});
    player = &world.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({-5, 0.05f, -5});
    player->addComponent<eng::CharacterMover>();
    world.step();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Walks until done or failed; returns the outcome and the frames it took.
  eng::automation::Progress walk(eng::GameObject& target, std::string& err, int* frames = nullptr) {
    auto poll = eng::automation::drivers().walkTo(world, target, err);
    if (!poll) return eng::automation::Progress::Failed;
    for (int i = 0; i < 60 * 60; ++i) {
      world.step();
      auto p = poll(err);
      if (p != eng::automation::Progress::Running) {
        if (frames) *frames = i + 1;
        return p;
      }
    }
    return eng::automation::Progress::Running;
  }
};

TEST_F(WalkTest, ThePlayerWalksAroundTheWallToTheTarget) {
  ASSERT_TRUE(eng::automation::drivers().walkTo);
  auto& goal = world.createObject("Goal");
  goal.transform().setPosition({-5, 0, 5});  // straight behind the wall
  std::string err;
  int frames = 0;
  ASSERT_EQ(walk(goal, err, &frames), eng::automation::Progress::Done) << err;
  eng::Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, -5, 0.3f);
  EXPECT_NEAR(at.z, 5, 0.3f);
  // Around the gap at x = 6: far longer than the 10 m straight line, at 3 m/s.
  EXPECT_GT(frames, 60 * 8);
}

TEST_F(WalkTest, AnUnreachableOrFarTargetIsAClearError) {
  auto& away = world.createObject("Away");
  away.transform().setPosition({50, 0, 0});
  std::string err;
  EXPECT_FALSE(eng::automation::drivers().walkTo(world, away, err));
  EXPECT_EQ(err, "\"Away\" is not within 2 m of the navigation mesh");
}

TEST_F(WalkTest, ABlockedWalkFailsInsteadOfHanging) {
  auto& goal = world.createObject("Goal");
  goal.transform().setPosition({8, 0, 5});
  // A box that is not part of the navigation mesh closes the gap after the path was planned.
  std::string planErr;
  auto poll = eng::automation::drivers().walkTo(world, goal, planErr);
  ASSERT_TRUE(poll);
  auto& block = world.createObject("Crate");
  block.transform().setPosition({8, 1, 0});
  block.addComponent<eng::BoxCollider>().size = {4.5f, 2, 1.5f};
  std::string err;
  eng::automation::Progress p = eng::automation::Progress::Running;
  for (int i = 0; i < 60 * 60 && p == eng::automation::Progress::Running; ++i) {
    world.step();
    p = poll(err);
  }
  EXPECT_EQ(p, eng::automation::Progress::Failed);
  EXPECT_NE(err.find("the player is stuck"), std::string::npos) << err;
}

}  // namespace
#endif

TEST(InteractDriver, NamesTheMissingButton) {
  eng::LogCapture log;
  eng::World world;
  std::string err;
  ASSERT_TRUE(eng::automation::drivers().interact);
  EXPECT_FALSE(eng::automation::drivers().interact(world, err));
  EXPECT_EQ(err, "no active interaction button (\"InterectiveBtn\") in the scene");
}
