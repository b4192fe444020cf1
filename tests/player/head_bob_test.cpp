/*
 * Drives a camera with an animator and a HeadBob through a walking stretch, a running stretch and
 * one frame with the animator disabled, and compares its height over the 1.6 rest position with
 * the component's own walkHeight and runHeight.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "player/head_bob.h"

// The camera bobs only while its state machine is on, harder when running, and comes back to rest.
TEST(HeadBob, BobsWhileTheStateMachineIsOnAndRestsWhenItIsOff) {
  eng::LogCapture log;
  eng::World world;
  auto& cam = world.createObject("MainCamera");
  cam.transform().setLocalPosition({0, 1.6f, 0});
  auto& anim = cam.addComponent<eng::Animator>();
  anim.setController("head_bob");
  auto& bob = cam.addComponent<HeadBob>();
  world.step();
  ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;

  float highest = 0;
  for (int i = 0; i < 36; ++i) {
    world.step();
    // Only the peak of the 36 frames counts, so the phase does not matter; starting at 0 ignores
    // dips below rest.
    highest = std::max(highest, cam.transform().localPosition().y - 1.6f);
  }
  EXPECT_NEAR(highest, bob.walkHeight, 0.005f);

  anim.setBool("Sprint", true);
  float runHighest = 0;
  for (int i = 0; i < 36; ++i) {
    world.step();
    runHighest = std::max(runHighest, cam.transform().localPosition().y - 1.6f);
  }
  EXPECT_TRUE(anim.isInState("Run"));
  EXPECT_NEAR(runHighest, bob.runHeight, 0.005f);

  anim.setEnabled(false);  // standing still
  world.step();
  EXPECT_EQ(cam.transform().localPosition(), (eng::Vec3{0, 1.6f, 0}));
}
