// The player in the real gameplay scene: the HUD's stick and look pad drive the body and the camera rig
// through the house, and walls stop it.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "engine/ui/joystick.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "game_fixture.h"

namespace {

class PlayerInHouse : public gt::GameTest {
 protected:
  std::unique_ptr<eng::World> world;
  eng::GameObject* player = nullptr;
  eng::GameObject* rig = nullptr;
  eng::Joystick* stick = nullptr;
  eng::Joystick* pad = nullptr;

  void start(int level) {
    world = std::make_unique<eng::World>();
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(level);
    eng::SceneLoader loader;
    auto report = loader.loadScene(*world, "GamePlay");
    ASSERT_TRUE(report.ok()) << report.text();
    world->runFrames(3);
    // The story pop-up that opens with the level hides the controls: close it as the objective
    // button does.
    if (eng::GameObject* objective = world->find("ShowLevelObjective"))
      for (auto& c : objective->components()) c->call("ShowObjective");
    world->step();
    player = world->findWithTag("Player");
    rig = world->findWithTag("PlayerCam");
    eng::GameObject* s = world->find("HUD/Controls/JoyStickControl");
    eng::GameObject* l = world->find("HUD/Controls/LookPad");
    ASSERT_TRUE(player && rig && s && l);
    stick = s->getComponent<eng::Joystick>();
    pad = l->getComponent<eng::Joystick>();
    ASSERT_TRUE(stick && pad);
  }
  void hold(eng::Joystick& j, eng::Vec2 v, double seconds) {
    j.touch();
    j.setAxes(v.x, v.y);
    world->runFor(seconds);
    j.release();
    world->step();
  }
  eng::Vec3 at() const { return player->transform().position(); }
};

TEST_F(PlayerInHouse, StickWalksTheLookPadTurnsAndWallsStop) {
  start(7);
  const eng::Vec3 from = at();
  const eng::Vec3 facing = rig->transform().forward();

  // Forward on the stick walks along the camera's view at the full speed of 5 per second.
  hold(*stick, {0, 1}, 0.5);
  eng::Vec3 moved = at() - from;
  moved.y = 0;
  eng::Vec3 ahead{facing.x, 0, facing.z};
  EXPECT_NEAR(moved.length(), 2.5f, 0.35f);
  EXPECT_GT(eng::Vec3::dot(moved.normalized(), ahead.normalized()), 0.95f);

  // The look pad turns the rig, and forward then means the new direction.
  const float yaw0 = rig->transform().eulerAngles().y;
  hold(*pad, {1, 0}, 0.36);  // the stored sensitivity: 250 degrees a second at full deflection
  float turned = eng::math::deltaAngle(yaw0, rig->transform().eulerAngles().y);
  EXPECT_GT(turned, 60.0f);
  eng::Vec3 newAhead = rig->transform().forward();
  newAhead.y = 0;
  const eng::Vec3 before = at();
  hold(*stick, {0, 1}, 0.3);
  eng::Vec3 second = at() - before;
  second.y = 0;
  EXPECT_GT(eng::Vec3::dot(second.normalized(), newAhead.normalized()), 0.95f);

  // Walking on for a long time ends against a wall of the house, not through it: the player stays
  // inside the house's bounds and on the floor.
  hold(*stick, {0, 1}, 12.0);
  eng::Vec3 end = at();
  const eng::Vec3 stopped = end;
  hold(*stick, {0, 1}, 0.5);
  EXPECT_LT(eng::Vec3::distance(at(), stopped), 0.3f) << "the player walked through a wall";
  EXPECT_NEAR(at().y, from.y, 0.3f);
}

}  // namespace
