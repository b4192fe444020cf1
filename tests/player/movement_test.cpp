// Walking with the movement stick: direction and speed relative to the camera, the constant sink,
// the walking sound and camera bobbing, the body turn and stopping.
#include <cmath>

#include "player_fixture.h"

namespace {

using player_test::PlayerTest;

struct Movement : PlayerTest {
  // The horizontal displacement of one frame with the stick held at (x, y).
  eng::Vec3 oneFrame(float x, float y) {
    stick->setAxes(x, y);
    const eng::Vec3 before = position();
    world.step(kDt);
    eng::Vec3 d = position() - before;
    d.y = 0;
    return d;
  }
};

TEST_F(Movement, AnyDeflectionMovesAtFullSpeedAlongTheCamerasGroundDirection) {
  build();
  world.step(kDt);
  // The rig looks 90 degrees to the right and 30 degrees down: forward on the stick is world +X.
  rig->transform().setLocalEulerAngles({30, 90, 0});
  struct Case {
    float x, y;
    eng::Vec3 expected;  // unit ground direction in the world
  };
  // A diagonal is turned by the camera before it is flattened: the pitch shortens its forward part.
  const eng::Vec3 diagonal = eng::Vec3{0.4f * std::cos(30 * eng::kDeg2Rad), 0, -0.4f}.normalized();
  const Case cases[] = {
      {0, 0.05f, {1, 0, 0}},  {0, 1, {1, 0, 0}},  {0.1f, 0, {0, 0, -1}},
      {0, -0.3f, {-1, 0, 0}}, {-1, 0, {0, 0, 1}}, {0.4f, 0.4f, diagonal},
  };
  for (const Case& c : cases) {
    const eng::Vec3 d = oneFrame(c.x, c.y);
    EXPECT_NEAR(d.length(), 5.0f * kDt, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(eng::Vec3::dot(d.normalized(), c.expected), 1.0f, 1e-4f) << c.x << "," << c.y;
  }
  // A centred stick stops the player.
  EXPECT_NEAR(oneFrame(0, 0).length(), 0.0f, 1e-5f);
}

TEST_F(Movement, TheSinkIsConstantAndAppliesEvenWhileTheStickIsIgnored) {
  build(5.0f, /*withFloor=*/false);
  legs->isActive = false;
  stick->setAxes(0, 1);
  world.runFrames(60, kDt);
  // A constant 9.8 units per second down, not an accelerating fall; the stick did nothing.
  EXPECT_NEAR(position().y, -9.8f, 0.01f);
  EXPECT_NEAR(position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(legs->vel.y, -9.8f * kDt, 1e-6f);
}

TEST_F(Movement, TheFloorHoldsThePlayerUpAgainstTheSink) {
  build();
  stick->setAxes(0, 1);
  world.runFrames(60, kDt);
  EXPECT_NEAR(position().y, 0.0f, 0.05f);
  EXPECT_NEAR(position().z, 5.0f, 0.01f);
}

struct SoundCase {
  const char* name;
  bool soundBefore, bobBefore;
  float x, y;
  float speed;
  bool rotateTutorial;
  bool soundAfter, bobAfter;
};

struct SoundAndBobbing : PlayerTest, ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundAndBobbing, FollowTheStick) {
  const SoundCase& c = GetParam();
  build(c.speed);
  legs->isRotateTutorial = c.rotateTutorial;
  world.step(kDt);
  walkingSound->setEnabled(c.soundBefore);
  bobbing->setEnabled(c.bobBefore);
  stick->setAxes(c.x, c.y);
  world.step(kDt);
  EXPECT_EQ(walkingSound->enabled(), c.soundAfter);
  EXPECT_EQ(bobbing->enabled(), c.bobAfter);
}

const SoundCase kSoundCases[] = {
    {"ForwardFromStanding", false, false, 0, 1, 5, false, true, true},
    {"RightFromStanding", false, false, 1, 0, 5, false, true, true},
    {"BackLeftWithAForwardPart", false, false, -1, 0.5f, 5, false, true, true},
    {"BackWithARightPart", false, false, 0.5f, -1, 5, false, true, true},
    {"CentredAfterWalking", true, true, 0, 0, 5, false, false, false},
    {"BackAfterWalkingKeepsThemOn", true, true, 0, -1, 5, false, true, true},
    {"BackAfterStandingKeepsThemOff", false, false, 0, -1, 5, false, false, false},
    {"LeftAfterWalkingKeepsThemOn", true, true, -1, 0, 5, false, true, true},
    {"SpeedZeroBobsWithoutSound", false, false, 0, 1, 0, false, false, true},
    {"RotateTutorialForwardStartsNothing", false, false, 0, 1, 5, true, false, false},
    {"RotateTutorialStopsBobbingKeepsSound", true, true, 0, 1, 5, true, true, false},
    {"RotateTutorialBackStopsBobbing", true, true, 0, -1, 5, true, true, false},
};
INSTANTIATE_TEST_SUITE_P(Table, SoundAndBobbing, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, TheBodyTurnsTowardsTheMotionAndSettles) {
  build();
  stick->setAxes(1, 0);  // to the right: world +X with an unturned camera
  world.runFrames(240, kDt);
  const eng::Vec3 f = cocoon->transform().forward();
  // The turn ends once within the tolerance of the goal; it never overshoots past it.
  EXPECT_LE((eng::Vec3{1, 0, 0} - f).sqrLength(), 0.2f);
  EXPECT_GT(f.x, 0.9f);
  // The camera rig and the player object itself do not turn.
  EXPECT_EQ(player->transform().rotation(), eng::Quat());
  EXPECT_EQ(rig->transform().localRotation(), eng::Quat());
}

TEST_F(Movement, StopMovementIgnoresTheStickAndHidesIt) {
  build();
  stick->setAxes(0, 1);
  world.runFrames(3, kDt);
  ASSERT_TRUE(walkingSound->enabled());
  legs->StopMovement();
  EXPECT_FALSE(legs->isActive);
  EXPECT_FALSE(walkingSound->enabled());
  EXPECT_FALSE(bobbing->enabled());
  EXPECT_FALSE(stickObject->activeSelf());
  EXPECT_EQ(legs->movement, eng::Vec3());
  const eng::Vec3 before = position();
  world.runFrames(10, kDt);
  EXPECT_NEAR(position().z, before.z, 1e-5f);
  EXPECT_FALSE(walkingSound->enabled());
}

TEST_F(Movement, MoveWithEventTakesAStickValue) {
  build();
  world.step(kDt);
  legs->isActive = false;  // only the event moves the player
  const eng::Vec3 before = position();
  legs->MoveWithEvent({0.2f, 0});
  EXPECT_NEAR(position().x - before.x, 5.0f * kDt, 1e-4f);
}

}  // namespace
