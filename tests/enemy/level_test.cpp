// Gloomling on the real levels: the gameplay scene as it ships, each level template started the way
// the menu starts it.

#include <gtest/gtest.h>

#include "enemy/alert_component.h"
#include "enemy/neighbour_controller.h"
#include "enemy/way_point_movement.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/nav_agent.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "test_store.h"

namespace enemy_test {
namespace {

class LevelTest : public ::testing::Test {
 protected:
  eng::LogCapture log;
  eng::World world;
  eng::SceneLoader loader;

  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("enemy-level-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    loader.installAsSceneSource(world);
  }
  void start(int level) {
    std::string error;
    ASSERT_TRUE(eng::automation::drivers().startLevel);
    ASSERT_TRUE(eng::automation::drivers().startLevel(world, level, error))
        << error << "\n" << ::testing::PrintToString(log.texts());
    world.runFrames(2);
  }
  eng::GameObject& obj(const char* name) {
    eng::GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

TEST_F(LevelTest, EveryPatrolReachesItsWaypointsWithoutErrors) {
  for (int level = 2; level <= 15; ++level) {
    SCOPED_TRACE(level);
    log.clear();
    start(level);
    eng::GameObject* gloom = world.findWithTag("Enemy");
    ASSERT_NE(gloom, nullptr);
    auto* patrol = gloom->getComponent<WayPointMovement>();
    const int count = static_cast<int>(patrol->wayPointsData.size());
    ASSERT_GT(count, 0);
    // The player stays hidden so that the patrol is all that happens.
    std::vector<bool> reached(static_cast<size_t>(count), false);
    int arrivals = 0;
    patrol->OnWayPointReached.add([&] {
      ++arrivals;
      if (patrol->nextLocation >= 0) reached[static_cast<size_t>(patrol->nextLocation)] = true;
    });
    patrol->SetEnemyEncounterTime(100000);
    for (int i = 0; i < 120 * 60; ++i) {
      AlertComponent::hidePlayer = true;
      world.step();
    }
    for (int i = 0; i < count; ++i) EXPECT_TRUE(reached[static_cast<size_t>(i)]) << "waypoint " << i;
    for (const auto& l : log.lines())
      EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
  }
}

}  // namespace
}  // namespace enemy_test
