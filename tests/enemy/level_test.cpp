// Gloomling on the real levels: the gameplay scene as it ships, each level template started the way
// the menu starts it.

#include <gtest/gtest.h>

#include "enemy/alert_component.h"
#include "enemy/character_pose.h"
#include "enemy/dog_pose.h"
#include "enemy/gloomling_pose.h"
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
#include "started_level.h"

namespace enemy_test {
namespace {

class LevelTest : public test_level::StartedLevel {
 protected:
  LevelTest() : StartedLevel("enemy-level-prefs") {}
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

// The characters' figures as the content ships them: every part the pose component turns is there,
// each has a face, and something of the figure moves while the game runs.
TEST_F(LevelTest, EveryCharacterFigureHasTheRigItsPoseMovesAndAFace) {
  auto has = [](eng::Transform* root, std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_NE(root ? root->findDeep(n) : nullptr, nullptr) << n;
  };
  auto localTurn = [](eng::Transform* t) { return t ? t->localRotation() : eng::Quat{}; };

  start(14);
  // A character may wait out of the game until its part of the level comes: it is woken here.
  auto awake = [](eng::World& w, const char* name) -> eng::GameObject* {
    for (eng::GameObject* o : w.allObjects())
      if (o->name() == name) {
        for (eng::Transform* t = &o->transform(); t; t = t->parent()) t->gameObject().setActive(true);
        return o;
      }
    return nullptr;
  };
  eng::GameObject* dog = awake(world, "Dog");
  ASSERT_NE(dog, nullptr);
  auto* dogPose = dog->getComponent<DogPose>();
  ASSERT_TRUE(dogPose && dogPose->model);
  eng::Transform& model = dogPose->model->transform();
  has(&model, {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR", "EyeL", "EyeR", "Nose", "EarL", "EarR"});
  const eng::Quat tail = localTurn(model.findDeep("Tail"));
  world.runFrames(12);
  EXPECT_FALSE(localTurn(model.findDeep("Tail")) == tail) << "the tail wags in every state";

  start(6);
  eng::GameObject* possessed = awake(world, "PossessedGloomling");
  ASSERT_NE(possessed, nullptr);
  auto* fighter = possessed->getComponent<GloomlingPose>();
  ASSERT_TRUE(fighter && fighter->model);
  ASSERT_EQ(fighter->model->transform().childCount(), 2u) << "possessed and freed";
  for (eng::Transform* look : fighter->model->transform().children()) {
    SCOPED_TRACE(look->gameObject().name());
    has(look, {"ArmL", "ArmR", "LegL", "LegR", "Head", "Hair", "EyeL", "EyeR", "Nose", "Mouth"});
  }

  eng::World lab;
  ASSERT_TRUE(loader.loadScene(lab, "CrazyScientistGamePlay").ok());
  lab.runFrames(2);
  eng::GameObject* assistant = awake(lab, "Assistant");
  ASSERT_NE(assistant, nullptr);
  auto* pose = assistant->getComponent<CharacterPose>();
  ASSERT_TRUE(pose && pose->model);
  for (eng::Transform* look : pose->model->transform().children())
    has(look, {"ArmL", "ArmR", "LegL", "LegR", "Head", "EyeL", "EyeR", "Mouth"});
  eng::GameObject* patient = awake(lab, "Patient");
  ASSERT_NE(patient, nullptr);
  has(&patient->transform(), {"Head", "LidL", "LidR", "ArmL", "LegR"});
}

}  // namespace
}  // namespace enemy_test
