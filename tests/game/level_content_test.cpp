// The fifteen level templates of episode 1 as shipped: every record complete, every pose and
// waypoint inside the house on the navigation mesh and reachable from where Gloomling starts, and
// every level starting for real in the gameplay scene.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "enemy/way_point_movement.h"
#include "game/house_builder.h"
#include "game/level_data.h"
#include "game/level_spawner.h"
#include "game/preference_manager.h"
#include "game_fixture.h"
#include "hints/hint_manager.h"

namespace {

class Levels : public gt::GameTest {
 protected:
  // The gameplay scene with stored level n, after its first frame.
  std::unique_ptr<eng::World> start(int n) {
    auto w = std::make_unique<eng::World>();
    Constant::ResetToLaunchValues();
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(n);
    eng::SceneLoader loader;
    auto report = loader.loadScene(*w, "GamePlay");
    EXPECT_TRUE(report.ok()) << report.text();
    w->step();
    return w;
  }
};

}  // namespace

TEST_F(Levels, EveryTemplateIsCompleteAndItsPlacesAreReachable) {
  auto world = start(1);
  eng::NavMesh* mesh = eng::NavigationSystem::of(*world).mesh();
  ASSERT_NE(mesh, nullptr) << "the house bakes a navigation mesh";
  const eng::Vec3 gate(0, 0, -18.5f);
  for (int n = 1; n <= 15; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", n);
    SCOPED_TRACE(name);
    eng::LoadReport report;
    eng::GameObject* proto = LevelTemplates::load(*world, name, &report);
    ASSERT_NE(proto, nullptr) << report.text();
    const LevelData* d = proto->getComponent<LevelData>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->PlayerStartPosition);
    ASSERT_TRUE(d->ChildStartPosition);
    EXPECT_GE(d->instructions.size(), 2u);
    for (const auto& text : d->instructions) EXPECT_FALSE(text.empty());
    EXPECT_GE(d->HintsDetails.size(), 2u);
    for (const auto& h : d->HintsDetails) {
      ASSERT_TRUE(h);
      EXPECT_FALSE(h->Hint.empty());
      if (h->IsRedirectionRequired) {
        ASSERT_TRUE(h->RedirectPosition);
        EXPECT_TRUE(mesh->isOnMesh(h->RedirectPosition->position(), 0.6f)) << h->Hint;
      }
    }
    EXPECT_FALSE(d->toolsForLevel.empty());
    EXPECT_GE(d->levelDataHintIndex, -1);
    EXPECT_LT(d->levelDataHintIndex, static_cast<int>(d->HintsDetails.size()));

    const eng::Vec3 player = d->PlayerStartPosition->position();
    EXPECT_TRUE(mesh->isOnMesh(player)) << "player start " << player.x << ", " << player.z;
    EXPECT_EQ(mesh->findPath(gate, player).status, eng::NavPath::Status::Complete) << "the player start is inside the plot";
    EXPECT_EQ(d->shouldChildEnableInLevel, n != 1) << "Gloomling stays away only from the yard of level 1";
    if (!d->shouldChildEnableInLevel) continue;
    EXPECT_GT(d->enemyCounterTime, 0);
    EXPECT_GE(d->ChildlevelWayPoints.size(), 2u);
    const eng::Vec3 child = d->ChildStartPosition->position();
    ASSERT_TRUE(mesh->isOnMesh(child)) << "Gloomling start";
    EXPECT_EQ(mesh->findPath(child, player).status, eng::NavPath::Status::Complete) << "Gloomling can reach the player";
    for (const auto& wpRef : d->ChildlevelWayPoints) {
      ASSERT_TRUE(wpRef);
      const eng::GameObject& wp = wpRef->gameObject();
      EXPECT_EQ(wp.tag(), "WayPoint") << wp.name();
      const auto* box = wp.getComponent<eng::BoxCollider>();
      ASSERT_NE(box, nullptr) << wp.name();
      EXPECT_TRUE(box->isTrigger) << wp.name();
      EXPECT_FALSE(box->enabled()) << wp.name() << ": a volume is on only while it is a move's target";
      const eng::Vec3 p = wp.transform().position();
      EXPECT_TRUE(mesh->isOnMesh(p)) << wp.name() << " at " << p.x << ", " << p.z;
      EXPECT_EQ(mesh->findPath(child, p).status, eng::NavPath::Status::Complete) << wp.name() << " from Gloomling's start";
    }
  }
}

TEST_F(Levels, EachLevelStartsInTheGameplaySceneWithThePlayerAtItsStart) {
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    log_.clear();
    auto world = start(n);
    for (const auto& l : log_.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
    auto* spawner = world->findObjectOfType<LevelSpawner>();
    ASSERT_NE(spawner, nullptr);
    // Creation calls run root by root: the spawner's object comes first so that the level is chosen
    // before anything else is created.
    EXPECT_EQ(&spawner->gameObject(), world->rootObjects().front());
    ASSERT_TRUE(spawner->currentLevelObject);
    EXPECT_EQ(Constant::CurrLevel, n);
    const eng::Transform* startPose = spawner->currentLevelObject->PlayerStartPosition.get();
    eng::GameObject* player = world->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Standing at the start pose: the same spot on the floor (the mover settles the body onto the
    // floor under its constant sink, so the height may differ a little).
    eng::Vec3 off = player->transform().position() - startPose->position();
    EXPECT_NEAR(std::hypot(off.x, off.z), 0, 0.05f);
    EXPECT_NEAR(off.y, 0, 0.3f);
    auto* hints = world->findWithTag("Hint")->getComponent<HintManager>();
    EXPECT_EQ(hints->currentInstruction(), spawner->currentLevelObject->instructions[0]);
    eng::GameObject* gloom = world->findWithTag("Enemy");
    EXPECT_EQ(gloom != nullptr, n != 1);
    if (gloom) {
      EXPECT_EQ(gloom->getComponent<WayPointMovement>()->wayPointsData.size(),
                spawner->currentLevelObject->ChildlevelWayPoints.size());
    }
  }
}
