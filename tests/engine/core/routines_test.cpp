/*
 * Checks when routines started on a component run, resume and stop. The fixture steps the world
 * once after adding the probe, so tests begin with a component that is past its first frame.
 * Routine bodies push onto marks, which the tests read after running a number of frames. Routines
 * made from lambdas reach their captures through the lambda object, so each lambda is kept in a
 * named local while frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

struct Routines : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* obj = nullptr;
  probe::Probe* p = nullptr;
  std::vector<std::string> marks;
  void SetUp() override {
    obj = &world.createObject("Runner");
    p = &probe::addProbe(*obj, "r");
    world.step();
  }
  eng::Routine waits(float s) {
    marks.push_back("start");
    co_await eng::wait(s);
    marks.push_back("after " + std::to_string(world.time().frameCount()));
  }
};

TEST_F(Routines, RunsToItsFirstWaitAtOnceThenResumesWhenDue) {
  uint64_t f0 = world.time().frameCount();
  p->startRoutine(waits(0.5f));
  EXPECT_EQ(marks, (std::vector<std::string>{"start"}));
  world.runFrames(40);
  ASSERT_EQ(marks.size(), 2u);
  // Half a second at 60 frames per second is 30 frames, so the resume must fall exactly on frame
  // f0 + 30 and not merely somewhere within the 40 that were run.
  EXPECT_EQ(marks[1], "after " + std::to_string(f0 + 30));
}

TEST_F(Routines, ZeroAndShortWaitsResumeNextFrameAtMostOncePerFrame) {
  int resumes = 0;
  auto spin = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::wait(0.001f);
      ++resumes;
    }
  };
  p->startRoutine(spin());
  world.runFrames(10);
  // The wait of 0.001 s is over long before a frame ends, yet the loop advances once per frame, so
  // 10 frames give 10 resumes.
  EXPECT_EQ(resumes, 10);
}

TEST_F(Routines, StopOnDeactivationAreNotRestartedAndCannotStartWhileInactive) {
  p->startRoutine(waits(0.1f));
  obj->setActive(false);
  obj->setActive(true);
  world.runFrames(20);
  EXPECT_EQ(marks, (std::vector<std::string>{"start"}));
  obj->setActive(false);
  EXPECT_FALSE(p->startRoutine(waits(0.1f)));
  EXPECT_TRUE(log.containsSubstring("the object is inactive"));
  // Still the one mark from before: the refused routine did not even run up to its first wait.
  EXPECT_EQ(marks.size(), 1u);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
  p->startRoutine(waits(0.1f));
  p->setEnabled(false);
  // The wait of 0.1 s needs 6 frames, so 10 leave room to spare. Unlike deactivating the object,
  // disabling the component lets the routine finish.
  world.runFrames(10);
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(Routines, StopOneOrAll) {
  auto a = p->startRoutine(waits(0.1f));
  p->startRoutine(waits(0.1f));
  p->stopRoutine(a);
  world.runFrames(10);
  EXPECT_EQ(marks.size(), 3u);  // two starts, one finish
  marks.clear();
  p->startRoutine(waits(0.1f));
  p->startRoutine(waits(0.1f));
  p->stopAllRoutines();
  world.runFrames(10);
  // Both routines pushed their start mark inside startRoutine, before the stop, and neither
  // reaches its second mark.
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(Routines, ScaledWaitsStandStillAtScaleZeroButFrameWaitsGoOn) {
  int frames = 0;
  auto frameCounter = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::nextFrame();
      ++frames;
    }
  };
  p->startRoutine(waits(0.1f));
  p->startRoutine(frameCounter());
  world.setTimeScale(0);
  world.runFrames(30);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(frames, 30);
  world.setTimeScale(1);
  // No waiting time was used up at scale 0, so the full 0.1 s, 6 frames, is still to come. Seven
  // frames cover it.
  world.runFrames(7);
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(Routines, EndOfFrameUntilAsyncAndNestedRoutines) {
  struct Order : eng::Component {
    std::vector<std::string>* out = nullptr;
    void onLateFrame() override { out->push_back("late"); }
  };
  auto& o = obj->addComponent<Order>();
  o.out = &marks;
  // Takes the new component through its first frame, so that the steps below show just its regular
  // late calls.
  world.step();
  marks.clear();

  bool flag = false;
  eng::AsyncOperation op;
  auto child = [&]() -> eng::Routine {
    marks.push_back("child");
    co_await eng::nextFrame();
    marks.push_back("child done");
  };
  auto parent = [&]() -> eng::Routine {
    co_await eng::endOfFrame();
    marks.push_back("end of frame");
    co_await eng::until([&] { return flag; });
    marks.push_back("until");
    co_await op;
    marks.push_back("async");
    co_await child();
    marks.push_back("parent done");
  };
  p->startRoutine(parent());
  world.step();
  EXPECT_EQ(marks, (std::vector<std::string>{"late", "end of frame"}));
  flag = true;
  world.step();
  EXPECT_EQ(marks.back(), "late");
  // The condition is polled in the routine pass, which runs ahead of the late pass, so until comes
  // just before late.
  EXPECT_EQ(marks[marks.size() - 2], "until");
  op.complete();
  world.runFrames(4);
  std::vector<std::string> tail(marks.end() - 0, marks.end());
  auto pos = std::find(marks.begin(), marks.end(), "async");
  ASSERT_NE(pos, marks.end());
  std::vector<std::string> rest;
  // Late marks are dropped because their number depends on how many frames the nested routine
  // takes. The order of the remaining marks is what counts.
  for (auto it = pos; it != marks.end(); ++it)
    if (*it != "late") rest.push_back(*it);
  EXPECT_EQ(rest, (std::vector<std::string>{"async", "child", "child done", "parent done"}));
}

TEST_F(Routines, DestroyingTheOwnerFromInsideItsRoutineIsSafe) {
  auto suicide = [&]() -> eng::Routine {
    co_await eng::nextFrame();
    // Destruction waits for the end of the frame, so obj is still usable on the next line. The
    // stopped routine runs on to its next wait and is never resumed from there.
    world.destroy(*obj);
    obj->setActive(false);  // stops this very routine while it runs
    marks.push_back("still running");
    co_await eng::nextFrame();
    marks.push_back("never");
  };
  p->startRoutine(suicide());
  world.runFrames(5);
  EXPECT_EQ(marks, (std::vector<std::string>{"still running"}));
  EXPECT_EQ(world.routines().size(), 0u);
}

}  // namespace
