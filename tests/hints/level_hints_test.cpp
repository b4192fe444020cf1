// The levels' hints and tutorial volumes in the house: every place a hint guides to, and every
// tutorial volume, can be walked to from where the level starts (but for a room that a step of its
// level opens).
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "game/level_data.h"
#include "game/level_templates.h"
#include "scene_fixture.h"

namespace hints_test {
namespace {

TEST_F(SceneTest, EveryHintPlaceAndTutorialVolumeIsReachableFromTheLevelStart) {
  load(1);
  frames(1);
  eng::NavMesh* mesh = eng::NavigationSystem::of(*world).mesh();
  ASSERT_NE(mesh, nullptr);
  for (int n = 1; n <= 15; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", n);
    SCOPED_TRACE(name);
    eng::GameObject* proto = LevelTemplates::load(*world, name);
    ASSERT_NE(proto, nullptr);
    const LevelData* d = proto->getComponent<LevelData>();
    ASSERT_NE(d, nullptr);
    const eng::Vec3 start = d->PlayerStartPosition->position();
    for (const auto& h : d->HintsDetails) {
      if (!h || !h->IsRedirectionRequired || !h->RedirectPosition) continue;
      const eng::Vec3 p = h->RedirectPosition->position();
      // The hidden room of level 12 opens with its lever: its hint is given from inside.
      if (n == 12 && p.x < -8 && p.z > 8) continue;
      EXPECT_EQ(mesh->findPath(start, p).status, eng::NavPath::Status::Complete)
          << h->Hint << " at " << p.x << ", " << p.z;
    }
    if (eng::Transform* tutorials = proto->transform().find("Tutorials"))
      for (size_t i = 0; i < tutorials->childCount(); ++i) {
        const eng::GameObject& v = tutorials->child(i)->gameObject();
        eng::Vec3 p = v.transform().position();
        p.y = 0;
        EXPECT_EQ(mesh->findPath(start, p).status, eng::NavPath::Status::Complete) << v.name();
      }
  }
}

}  // namespace
}  // namespace hints_test
