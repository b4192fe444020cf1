// The sprint button: speeds, the forced forward run, the energy bar across physics steps, running
// empty, the timed sprint and the tutorial copy of the button.
#include "player_fixture.h"

namespace {

using player_test::PlayerTest;

// Frames of exactly one physics step (50 per second), so the bar moves once per frame.
constexpr float kStep = 0.02f;

struct SprintButton : PlayerTest {
  eng::SoundSource* runningSound = nullptr;
  void SetUp() override {
    PlayerTest::SetUp();
    build();
    runningSound = sprintButton->getComponent<eng::SoundSource>();
    world.step(kStep);  // first frames: the physics hooks start after them
  }
  bool sprintFlag() const { return bobbing->getBool("Sprint"); }
};

TEST_F(SprintButton, HeldRunsStraightAheadAtNineWhateverTheStick) {
  rig->transform().setLocalEulerAngles({20, -90, 0});  // looking left (world -X) and down a bit
  sprint->onDown();
  EXPECT_TRUE(legs->isSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 9.0f);
  EXPECT_TRUE(sprintFlag());
  EXPECT_TRUE(runningSound->enabled());
  stick->setAxes(0.8f, -0.6f);  // ignored
  const eng::Vec3 before = position();
  stepFrames(25, kStep);
  const eng::Vec3 d = position() - before;
  EXPECT_NEAR(d.x, -9.0f * 0.5f, 0.01f);
  EXPECT_NEAR(d.z, 0.0f, 0.01f);
}

TEST_F(SprintButton, ReleaseLeavesTheWalkingSpeedAtThree) {
  ASSERT_FLOAT_EQ(legs->movementSpeed, 5.0f);
  sprint->onDown();
  sprint->onUp();
  EXPECT_FALSE(legs->isSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 3.0f);
  EXPECT_FALSE(sprintFlag());
  EXPECT_FALSE(runningSound->enabled());
}

TEST_F(SprintButton, PressingWithAnEmptyBarDoesNothing) {
  bar->setFillAmount(0);
  world.setTimeScale(0.5f);
  sprint->onDown();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);  // the press always restores the time scale
  EXPECT_FALSE(legs->isSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 5.0f);
  EXPECT_FALSE(sprintFlag());
  EXPECT_FALSE(runningSound->enabled());
}

TEST_F(SprintButton, BarDrainsOncePerStepAfterAFifthOfASecondAndRunsEmpty) {
  sprint->onDown();
  // Nothing changes until the first step's change falls due 0.2 seconds later.
  int frames = 0;
  while (bar->fillAmount() == 1.0f && frames < 50) {
    world.step(kStep);
    ++frames;
  }
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 11);
  // Then one drain per step: 50 steps take 50 drains (give or take the one in flight).
  const float before = bar->fillAmount();
  stepFrames(50, kStep);
  EXPECT_NEAR(before - bar->fillAmount(), 50 * 0.007f, 0.0071f);
  // Running empty: exactly 0, after about 1 / 0.007 steps in all.
  while (bar->fillAmount() > 0 && frames < 400) {
    world.step(kStep);
    ++frames;
  }
  EXPECT_EQ(bar->fillAmount(), 0.0f);
  EXPECT_NEAR(frames + 50, 143 + 11, 3);
  // The forced run ends, but the speed, the camera flag and the sound stay.
  EXPECT_FALSE(legs->isSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 9.0f);
  EXPECT_TRUE(sprintFlag());
  EXPECT_TRUE(runningSound->enabled());
  // The stick steers again, at the sprint speed, and the bar refills.
  stick->setAxes(1, 0);
  const eng::Vec3 at = position();
  world.step(kStep);
  EXPECT_NEAR(position().x - at.x, 9.0f * kStep, 1e-3f);
  stepFrames(20, kStep);
  EXPECT_NEAR(bar->fillAmount(), 21 * 0.005f, 0.0051f);
}

TEST_F(SprintButton, BarRefillsByFiveThousandthsPerStepAndStopsFull) {
  bar->setFillAmount(0.5f);
  stepFrames(15, kStep);
  const float before = bar->fillAmount();
  EXPECT_GT(before, 0.5f);
  world.step(kStep);
  EXPECT_NEAR(bar->fillAmount() - before, 0.005f, 1e-5f);
  stepFrames(200, kStep);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(SprintButton, BarStandsStillAtTimeScaleZero) {
  bar->setFillAmount(0.5f);
  world.setTimeScale(0);
  stepFrames(60, kStep);
  EXPECT_EQ(bar->fillAmount(), 0.5f);
}

TEST_F(SprintButton, TimedSprintRunsForItsWaitTimeWithTheBarFrozen) {
  bar->setFillAmount(0.5f);
  stepFrames(15, kStep);  // changes already on their way land; then the bar is frozen
  sprint->PlayerSprint();
  EXPECT_TRUE(sprint->onSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 10.0f);
  stepFrames(12, kStep);
  const float frozen = bar->fillAmount();
  stepFrames(100, kStep);
  EXPECT_EQ(bar->fillAmount(), frozen);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 10.0f);
  stepFrames(150, kStep);  // past the 5 seconds: the delayed call ends it
  EXPECT_FALSE(sprint->onSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 3.0f);
  stepFrames(15, kStep);
  EXPECT_GT(bar->fillAmount(), frozen);
}

TEST_F(SprintButton, TheTutorialCopyOnlyRestartsItsHint) {
  sprint->isSprintTutorial = true;
  eng::GameObject& hint = sprintButton->transform().child(0)->gameObject();
  struct Count : eng::Component {
    int activations = 0;
    void onActivate() override { ++activations; }
  };
  auto& count = hint.addComponent<Count>();
  const int before = count.activations;
  sprint->onDown();
  EXPECT_EQ(count.activations, before + 1);
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_FALSE(legs->isSprint);
  EXPECT_FLOAT_EQ(legs->movementSpeed, 5.0f);
  legs->movementSpeed = 4.0f;
  sprint->onUp();
  EXPECT_FLOAT_EQ(legs->movementSpeed, 4.0f);
}

}  // namespace
