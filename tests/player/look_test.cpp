// Looking with the look pad: yaw and pitch of the camera rig, the 40/320 pitch clamp, the finger
// events that gate it.
#include "player_fixture.h"

namespace {

using player_test::PlayerTest;

struct Look : PlayerTest {
  void SetUp() override {
    PlayerTest::SetUp();
    build();
    world.step(kDt);
  }
  eng::Vec3 rigAngles() const { return rig->transform().localEulerAngles(); }
};

TEST_F(Look, TurnsTheRigByTheSpeedsWhileTheFingerIsDown) {
  pad->setAxes(0.5f, 0);
  ASSERT_TRUE(look->isFingerDown);
  world.step(kDt);
  EXPECT_NEAR(rigAngles().y, 0.5f * 500 * kDt, 1e-3f);
  pad->setAxes(0, 0.2f);  // pushing up looks up: a negative pitch
  world.step(kDt);
  EXPECT_NEAR(rigAngles().x, 360.0f - 0.2f * 150 * kDt, 1e-3f);
  // The camera itself keeps its local pose; the body does not turn with the view.
  EXPECT_EQ(camera->transform().localRotation(), eng::Quat());
  EXPECT_EQ(player->transform().rotation(), eng::Quat());
}

TEST_F(Look, PitchIsClampedTo40DegreesBothWays) {
  pad->setAxes(0.3f, -1);  // looking down, and a little yaw
  world.runFrames(60, kDt);
  EXPECT_NEAR(rigAngles().x, 40.0f, 1e-3f);
  EXPECT_NEAR(rigAngles().z, 0.0f, 1e-3f);
  EXPECT_NEAR(rigAngles().y, 0.3f * 500 * kDt * 60, 0.05f);  // yaw unaffected by the clamp
  pad->setAxes(0, 1);
  world.runFrames(60, kDt);
  EXPECT_NEAR(rigAngles().x, 320.0f, 1e-3f);
}

TEST(ClampPitch, Bounds) {
  const float cases[][2] = {{0, 0},     {39, 39},       {40, 40},   {40.5f, 40}, {120, 40},  {179.9f, 40},
                            {180, 180}, {180.1f, 320},  {250, 320}, {319, 320},  {320, 320}, {350, 350}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(CameraFollowExample::ClampPitch(c[0]), c[1]) << c[0];
}

TEST_F(Look, NothingTurnsWithoutAFingerOrWithoutAPad) {
  pad->setAxes(1, 1);
  pad->release();
  EXPECT_FALSE(look->isFingerDown);
  world.runFrames(5, kDt);
  EXPECT_EQ(rig->transform().localRotation(), eng::Quat());

  // A look component with no pad set stays still; the finger flag alone does not move it.
  look->RotateJoystick = nullptr;
  look->isFingerDown = true;
  world.runFrames(5, kDt);
  EXPECT_EQ(rig->transform().localRotation(), eng::Quat());
}

TEST_F(Look, DeactivatingThePadLiftsTheFinger) {
  pad->setAxes(1, 0);
  ASSERT_TRUE(look->isFingerDown);
  padObject->setActive(false);
  EXPECT_FALSE(look->isFingerDown);
}

}  // namespace
