/*
 * Drives tweens through a world with hand-picked time steps and checks the values they write, when
 * their completion calls run, and how they end. A test starts a tween on a transform, advances the
 * world, then compares the transform with a position worked out from elapsed time over duration.
 * Linear easing is chosen where intermediate values are checked, so that this arithmetic stays
 * simple. The easing curves are tested separately as plain functions, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

using eng::Vec3;

// GoogleTest builds a new fixture for each test, so worlds and their tweens are not shared. t()
// goes through obj and must not be called once that object is destroyed.
struct Tweens : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* obj = nullptr;
  void SetUp() override { obj = &world.createObject("Box"); }
  eng::Transform& t() { return obj->transform(); }
  eng::TweenSystem& sys() { return world.getOrAddSystem<eng::TweenSystem>(); }
};

// Compares axis by axis, so a failure shows which one is off. An eps of 0 demands exact equality.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Tweens, MoveRunsItsCourseAndCompletesOnceAtTheEnd) {
  int done = 0;
  eng::tween::moveTo(t(), {10, 0, 0}, 1.0f).ease(eng::Ease::Linear).then([&] { ++done; });
  world.step(0.25);
  expectNear(t().position(), {2.5f, 0, 0});
  world.step(0.5);
  expectNear(t().position(), {7.5f, 0, 0});
  EXPECT_EQ(done, 0);
  world.step(0.25);
  expectNear(t().position(), {10, 0, 0});
  EXPECT_EQ(done, 1);
  // Frames past the end show that the completion does not run again and that the system has let
  // the tween go.
  world.runFrames(5, 0.25);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(sys().running(), 0u);
}

TEST_F(Tweens, ANewTweenOnTheSameChannelReplacesTheRunningOneWithoutItsCompletion) {
  int first = 0, second = 0, turn = 0;
  eng::tween::moveTo(t(), {10, 0, 0}, 1.0f).ease(eng::Ease::Linear).then([&] { ++first; });
  world.step(0.5);
  // A local move writes the same property: it replaces the world move, starting from where it is.
  eng::tween::localMoveTo(t(), {5, 5, 0}, 1.0f).ease(eng::Ease::Linear).then([&] { ++second; });
  // A rotation is another channel and runs alongside.
  eng::tween::rotateTo(t(), {0, 90, 0}, 1.0f).then([&] { ++turn; });
  // Checked before any step: the replaced move is gone at once, leaving the local move and the
  // rotation.
  EXPECT_EQ(sys().running(), 2u);
  world.runFrames(4, 0.25);
  expectNear(t().position(), {5, 5, 0});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(turn, 1);
  EXPECT_NEAR(t().eulerAngles().y, 90, 1e-3);
}

TEST_F(Tweens, TimeScaleZeroHoldsTweensUnlessTheyIgnoreIt) {
  auto& other = world.createObject("Other").transform();
  eng::tween::moveTo(t(), {4, 0, 0}, 1.0f).ease(eng::Ease::Linear);
  eng::tween::moveTo(other, {4, 0, 0}, 1.0f).ease(eng::Ease::Linear).unscaled();
  world.setTimeScale(0);
  world.runFrames(2, 0.25);
  // Half a second has passed in real steps but none in scaled time, so only the unscaled tween
  // reaches 4 * 0.5 = 2.
  expectNear(t().position(), {0, 0, 0});
  expectNear(other.position(), {2, 0, 0});
  world.setTimeScale(2);
  world.step(0.25);
  // At scale 2 the 0.25 s step counts as 0.5 s for the scaled tween, giving 2; the unscaled one
  // stands at 0.75 s, giving 3.
  expectNear(t().position(), {2, 0, 0});
  expectNear(other.position(), {3, 0, 0});
}

TEST_F(Tweens, ATweenOfADestroyedObjectEndsQuietly) {
  int done = 0;
  eng::Tween tw = eng::tween::scaleTo(t(), {2, 2, 2}, 1.0f).then([&] { ++done; });
  world.step(0.25);
  world.destroy(*obj);
  // Runs well past the tween's 1 s, so a completion that was merely delayed would show up.
  world.runFrames(8, 0.25);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tw.active());
  EXPECT_EQ(sys().running(), 0u);
  tw.kill(true);  // a handle to a finished tween is harmless
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Tweens, LoopTypesRestartBounceOrCarryOn) {
  struct Case {
    eng::LoopMode type;
    int loops;
    std::vector<float> xAt;  // x after each step of 0.5 s (a play lasts 1 s, 0 -> 2)
    bool runningAfter;
  };
  // Two ping-pong plays are one trip out and one back, ending at 0. Incremental starts its second
  // play from 2 and ends at 4. Restart still finishes on its target, 2, because no play follows
  // the last. A count of -1 never finishes.
  const Case cases[] = {
      {eng::LoopMode::Restart, 2, {1, 0, 1, 2}, false},
      {eng::LoopMode::PingPong, 2, {1, 2, 1, 0}, false},
      {eng::LoopMode::Incremental, 2, {1, 2, 3, 4}, false},
      {eng::LoopMode::PingPong, -1, {1, 2, 1, 0, 1, 2, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    auto& tr = world.createObject("Looper").transform();
    eng::tween::localMoveTo(tr, {2, 0, 0}, 1.0f).ease(eng::Ease::Linear).loop(c.loops, c.type);
    // Restart jumps to the start at the turn: the value at exactly 1 s is the start of play 2.
    for (size_t i = 0; i < c.xAt.size(); ++i) {
      world.step(0.5);
      EXPECT_NEAR(tr.localPosition().x, c.xAt[i], 1e-4) << "after step " << i + 1;
    }
    world.runFrames(2, 0.5);
    EXPECT_EQ(eng::tween::isTweening(tr.gameObject()), c.runningAfter);
    world.destroy(tr.gameObject());
    world.step(0);
  }
}

TEST_F(Tweens, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
  // A scale from 1 to 1.2 on every axis at speed 2: distance |(0.2, 0.2, 0.2)| / 2.
  eng::Tween s = eng::tween::scaleTo(t(), {1.2f, 1.2f, 1.2f}, 2.0f).bySpeed();
  EXPECT_NEAR(s.duration(), std::sqrt(3 * 0.04f) / 2, 1e-5);
  auto& door = world.createObject("Door").transform();
  // 270 degrees at 90 per second takes 3 s; measuring the shorter way round, 90 degrees, would
  // give 1 s.
  eng::Tween r = eng::tween::rotateBy(door, {0, 270, 0}, 90.0f).bySpeed();
  EXPECT_NEAR(r.duration(), 3.0f, 1e-5);
}

TEST_F(Tweens, RotationKindsReachTheirTargets) {
  auto& a = world.createObject("A").transform();
  auto& b = world.createObject("B").transform();
  auto& c = world.createObject("C").transform();
  b.setPosition({0, 0, 0});
  eng::tween::rotateBy(a, {0, 360, 0}, 1.0f).ease(eng::Ease::Linear);  // a full spin, not a no-op
  eng::tween::lookAt(b, {10, 0, 0}, 1.0f);
  eng::tween::rotateAround(c, {0, 0, 1}, 90, 1.0f);
  world.step(0.5);
  // The halfway check is what proves the spin, since a full turn ends at the rotation it started
  // from.
  EXPECT_NEAR(a.eulerAngles().y, 180, 1e-2);
  world.step(0.5);
  expectNear(b.forward(), {1, 0, 0});
  expectNear(c.up(), {-1, 0, 0});
  EXPECT_NEAR(eng::Quat::angle(a.rotation(), eng::Quat()), 0, 1e-2);
}

TEST_F(Tweens, ShakesStayWithinTheirStrengthAndPutTheValueBack) {
  t().setLocalPosition({1, 2, 3});
  int done = 0;
  eng::tween::shakePosition(t(), 1.0f, {0.5f, 0.5f, 0}, 10).then([&] { ++done; });
  float maxOff = 0;
  // 59 steps of 1/60 s stop just short of the end, so each sample is taken while the shake is
  // running.
  for (int i = 0; i < 59; ++i) {
    world.step(1.0 / 60);
    Vec3 off = t().localPosition() - Vec3{1, 2, 3};
    EXPECT_LE(std::fabs(off.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 0.5f + 1e-5f);
    EXPECT_EQ(off.z, 0);
    maxOff = std::max(maxOff, off.length());
  }
  // Guards against a shake that never moves, which would pass the limits above.
  EXPECT_GT(maxOff, 0.05f);
  world.runFrames(2, 1.0 / 60);
  expectNear(t().localPosition(), {1, 2, 3}, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ACompletionCallMayStartTheNextTweenOnTheSameObject) {
  std::vector<float> ends;
  eng::tween::moveYTo(t(), 0.5f, 0.5f).then([&] {
    ends.push_back(t().position().y);
    eng::tween::moveTo(t(), {0, 0.5f, 4}, 0.5f).then([&] { ends.push_back(t().position().z); });
  });
  // The first move uses two frames and the one started in its completion has just the other two,
  // exactly its 0.5 s.
  world.runFrames(4, 0.25);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0], 0.5f, 1e-5);
  EXPECT_NEAR(ends[1], 4.0f, 1e-5);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEnd) {
  int done = 0;
  eng::Tween tw = eng::tween::moveTo(t(), {3, 0, 0}, 10.0f).then([&] { ++done; });
  world.step(0.1);
  tw.kill(true);
  expectNear(t().position(), {3, 0, 0});
  EXPECT_EQ(done, 1);
  eng::tween::moveTo(t(), {0, 0, 0}, 10.0f).then([&] { ++done; });
  // killAll returns how many tweens it ended and, unlike kill(true), runs no completion, so done
  // stays at 1.
  EXPECT_EQ(eng::tween::killAll(*obj), 1);
  world.runFrames(3);
  EXPECT_EQ(done, 1);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on InOutBounce having the highest value and on the values being contiguous; a curve
  // numbered after it would not be visited.
  for (int i = 0; i <= static_cast<int>(eng::Ease::InOutBounce); ++i) {
    auto e = static_cast<eng::Ease>(i);
    SCOPED_TRACE(eng::easeName(e));
    EXPECT_EQ(eng::applyEase(e, 0), 0);
    EXPECT_EQ(eng::applyEase(e, 1), 1);
    // Catches a curve that only reaches 1 by a jump at the very end.
    EXPECT_NEAR(eng::applyEase(e, 0.999f), 1, 0.05);
    eng::Ease back;
    ASSERT_TRUE(eng::easeFromName(eng::easeName(e), back));
    EXPECT_EQ(back, e);
  }
  // OutQuad gives 1 - 0.5^2 = 0.75, and InOutCubic in its first half gives 4 * 0.25^3 = 0.0625.
  EXPECT_FLOAT_EQ(eng::applyEase(eng::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(eng::applyEase(eng::Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_LT(eng::applyEase(eng::Ease::InBack, 0.2f), 0);  // the wind-up before it goes
  eng::Ease dummy;
  EXPECT_FALSE(eng::easeFromName("Wobbly", dummy));
}

}  // namespace
