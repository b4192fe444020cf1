// The auxiliary cameras: pointer look, orbit and the follow camera that keeps its view clear.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "player/camera_movement.h"
#include "player/camera_orbit.h"
#include "player/mouse_look2.h"

namespace {

// Takes every pointer event, as a widget under the pointer would.
struct UiEverywhere : eng::PointerConsumer {
  bool consumePointer(eng::World&, const eng::PointerEvent&) override { return true; }
};

struct AuxCameras : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::InputState& input() { return eng::inputOf(world).state(); }
  // One frame with the mouse held and moved by `delta` pixels.
  void drag(eng::Vec2 delta) {
    input().addPointerAxes(delta);
    world.step();
  }
  void press() { input().pointerDown(eng::kMousePointer, {100, 100}); }
};

TEST_F(AuxCameras, MouseLookTurnsByAxisAndClampsThePitch) {
  auto& g = world.createObject("Look");
  auto& look = g.addComponent<MouseLook2>();
  press();
  drag({2, 3});  // yaw 10, pitch 15 up
  EXPECT_NEAR(look.rotationY, 15.0f, 1e-4);
  EXPECT_NEAR(g.transform().localEulerAngles().y, 10.0f, 1e-3);
  EXPECT_NEAR(g.transform().localEulerAngles().x, 345.0f, 1e-3);  // looking up is a negative pitch
  drag({0, 100});
  EXPECT_FLOAT_EQ(look.rotationY, 60.0f);
  EXPECT_NEAR(g.transform().localEulerAngles().x, 300.0f, 1e-3);
  drag({0, -1000});
  EXPECT_FLOAT_EQ(look.rotationY, -60.0f);
}

TEST_F(AuxCameras, MouseLookAxesSelectYawOrPitchOnly) {
  auto& yawOnly = world.createObject("Yaw").addComponent<MouseLook2>();
  yawOnly.axes = MouseLook2::RotationAxes::MouseX;
  auto& pitchOnly = world.createObject("Pitch").addComponent<MouseLook2>();
  pitchOnly.axes = MouseLook2::RotationAxes::MouseY;
  press();
  drag({2, 2});
  EXPECT_NEAR(yawOnly.transform().localEulerAngles().y, 10.0f, 1e-3);
  EXPECT_NEAR(yawOnly.transform().localEulerAngles().x, 0.0f, 1e-3);
  EXPECT_FLOAT_EQ(yawOnly.rotationY, 0.0f);
  EXPECT_NEAR(pitchOnly.transform().localEulerAngles().y, 0.0f, 1e-3);
  EXPECT_NEAR(pitchOnly.transform().localEulerAngles().x, 350.0f, 1e-3);
}

TEST_F(AuxCameras, MouseLookIgnoresMotionWithoutAPressOrOverTheInterface) {
  auto& g = world.createObject("Look");
  auto& look = g.addComponent<MouseLook2>();
  drag({5, 5});  // hovering, not held
  EXPECT_EQ(g.transform().localRotation(), eng::Quat());

  UiEverywhere ui;
  eng::inputOf(world).addConsumer(&ui);
  press();
  drag({5, 5});
  drag({5, 5});
  eng::inputOf(world).removeConsumer(&ui);
  EXPECT_EQ(g.transform().localRotation(), eng::Quat());
  EXPECT_FLOAT_EQ(look.rotationY, 0.0f);
}

TEST_F(AuxCameras, MouseLookFreezesTheRotationOfItsBody) {
  eng::GameObject* g;
  {
    eng::World::Batch b(world);
    g = &world.createObject("Body");
    g->addComponent<eng::Rigidbody>();
    g->addComponent<MouseLook2>();
  }
  EXPECT_TRUE(g->getComponent<eng::Rigidbody>()->freezeRotation);
}

TEST_F(AuxCameras, OrbitKeepsThePitchInsideItsLimitsAndPlacesTheCamera) {
  auto& target = world.createObject("Target");
  target.transform().setPosition({1, 0, 2});
  eng::GameObject* cam;
  CameraOrbit* orbit;
  {
    eng::World::Batch b(world);
    cam = &world.createObject("Cam");
    orbit = &cam->addComponent<CameraOrbit>();
    orbit->target = &target.transform();
  }
  world.step();
  // At rest: behind the target at the starting distance, lifted by the target height.
  eng::Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4);
  EXPECT_NEAR(p.y, 1.7f, 1e-4);
  EXPECT_NEAR(p.z, -8.0f, 1e-4);

  press();
  for (float dy : {-500.0f, -5000.0f, 3.0f, 5000.0f, 40000.0f, -90000.0f}) {
    drag({0, dy});
    EXPECT_GE(orbit->yDeg, -80.0f) << dy;
    EXPECT_LE(orbit->yDeg, 80.0f) << dy;
  }
  EXPECT_FLOAT_EQ(orbit->yDeg, 80.0f);  // the last drag pulled far down: looking down at most 80
  // The camera looks at the target from above, still at the starting distance.
  p = cam->transform().position();
  EXPECT_NEAR(eng::Vec3::distance(p, target.transform().position() + eng::Vec3{0, 1.7f, 0}), 10.0f, 1e-3);
  EXPECT_GT(p.y, 1.7f);
}

TEST_F(AuxCameras, OrbitZoomStaysWithinItsDistances) {
  auto& target = world.createObject("Target");
  CameraOrbit* orbit;
  {
    eng::World::Batch b(world);
    orbit = &world.createObject("Cam").addComponent<CameraOrbit>();
    orbit->target = &target.transform();
  }
  for (int i = 0; i < 120; ++i) {
    input().addScroll({0, 10});
    world.step();
  }
  EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->minDistance);
  EXPECT_GE(orbit->currentDistance, orbit->minDistance);
  for (int i = 0; i < 300; ++i) {
    input().addScroll({0, -10});
    world.step();
  }
  EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->maxDistance);
  EXPECT_NEAR(orbit->currentDistance, orbit->maxDistance, 0.01f);
}

TEST(ClampAngle, WrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(-370, -80, 80), -10);
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(350, -80, 80), 80);  // wrapped only below -360 or above 360
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(430, -80, 80), 70);
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(-90, -80, 80), -80);
}

struct FollowCamera : AuxCameras {
  eng::GameObject* player = nullptr;
  eng::GameObject* cam = nullptr;
  CameraMovement* follow = nullptr;
  void SetUp() override { eng::PhysicsSystem::of(world); }
  void build(eng::Vec3 start) {
    player = &world.createObject("Player");
    player->addComponent<eng::BoxCollider>();
    eng::World::Batch b(world);
    cam = &world.createObject("FollowCam");
    cam->transform().setPosition(start);
    follow = &cam->addComponent<CameraMovement>();
    follow->player = &player->transform();
    follow->relCameraPos = {0, 3, -4};
  }
  // Physics-step hooks start after a component's first frame: the first step warms up, the second
  // runs one step of the camera.
  void firstStep() {
    world.step(0.02);
    world.step(0.02);
  }
  void wall(eng::Vec3 at, eng::Vec3 size) {
    auto& w = world.createObject("Wall");
    w.transform().setPosition(at);
    w.addComponent<eng::BoxCollider>().size = size;
  }
};

TEST_F(FollowCamera, TakesTheUsualSpotWhenTheViewIsClear) {
  build({5, 5, 5});
  EXPECT_FLOAT_EQ(follow->relCameraPosMag, 4.5f);
  firstStep();
  EXPECT_EQ(follow->newPos, (eng::Vec3{0, 3, -4}));
}

TEST_F(FollowCamera, RisesTowardsTheSpotAboveWhenAWallBlocksTheView) {
  // A low wall between the usual spot and the player: the 25 % point, a little higher, sees over it.
  wall({0, 1.0f, -2.0f}, {4, 2.0f, 0.2f});
  build({0, 3, -4});
  firstStep();
  const eng::Vec3 above{0, 4.5f, 0};
  const eng::Vec3 expected = eng::Vec3::lerp({0, 3, -4}, above, 0.25f);
  EXPECT_NEAR(follow->newPos.y, expected.y, 1e-4);
  EXPECT_NEAR(follow->newPos.z, expected.z, 1e-4);
  // It glides there rather than jumping, and turns towards the player.
  const eng::Vec3 before = cam->transform().position();
  world.runFrames(30);
  const eng::Vec3 after = cam->transform().position();
  EXPECT_GT(after.z, before.z);
  EXPECT_LT(eng::Vec3::distance(after, expected), eng::Vec3::distance(before, expected));
  const eng::Vec3 toPlayer = (player->transform().position() - after).normalized();
  EXPECT_GT(eng::Vec3::dot(cam->transform().forward(), toPlayer), 0.5f);
}

TEST_F(FollowCamera, KeepsItsLastSpotWhenEveryViewIsBlocked) {
  wall({0, 1.0f, -2.0f}, {4, 2.0f, 0.2f});
  build({0, 3, -4});
  firstStep();
  const eng::Vec3 last = follow->newPos;
  ASSERT_NE(last, (eng::Vec3{0, 3, -4}));
  // A roof over the player: every candidate looks down through it.
  wall({0, 1.5f, 0}, {6, 0.2f, 6});
  world.step(0.02);
  world.step(0.02);
  EXPECT_EQ(follow->newPos, last);
}

}  // namespace
