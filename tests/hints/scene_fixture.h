#pragma once
// The real gameplay scene on a level, with a store of the test's own.

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "game/game_fixture.h"
#include "game/preference_manager.h"

namespace hints_test {

class SceneTest : public gt::GameTest {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  using gt::GameTest::log_;
  std::unique_ptr<eng::World> world;

  // Loads the gameplay scene with stored level n; nothing has run yet.
  void load(int n) {
    world = std::make_unique<eng::World>();
    Constant::ResetToLaunchValues();
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(n);
    eng::SceneLoader loader;
    auto report = loader.loadScene(*world, "GamePlay");
    ASSERT_TRUE(report.ok()) << report.text();
  }
  void run(float seconds) { world->runFor(seconds, kDt); }
  void frames(int n) { world->runFrames(n, kDt); }
  eng::GameObject& obj(const char* path) {
    // Active or not: the path of names from the root.
    eng::GameObject* g = nullptr;
    for (eng::GameObject* o : world->allObjects()) {
      std::string full = o->name();
      for (eng::Transform* p = o->transform().parent(); p; p = p->parent()) full = p->gameObject().name() + "/" + full;
      if (full == path) g = o;
    }
    EXPECT_NE(g, nullptr) << path;
    return *g;
  }
  template <class T>
  T& get(const char* path) {
    T* c = obj(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

}  // namespace hints_test
