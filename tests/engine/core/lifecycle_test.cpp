/*
 * Checks which lifecycle calls components receive, and in what order, as their objects are
 * batched, switched on and off, disabled, removed or destroyed. Probe components append
 * label:event strings to the shared journal, and the tests compare that journal, whole or
 * filtered, with an expected list. The journal outlives a single test, so the fixture clears it
 * first, and several tests clear it again after their setup to look at one phase alone.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

using probe::entries;
using probe::journal;
using probe::Probe;

namespace {

struct Lifecycle : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  void SetUp() override { journal().clear(); }
};

TEST_F(Lifecycle, BatchRunsAllCreatesThenActivatesThenFirstFrameBeforeFrame) {
  {
    // Creation calls are held back until the batch goes out of scope, which is why it sits in an
    // inner block and the journal is read after the block closes.
    eng::World::Batch b(world);
    auto& a = world.createObject("A");
    probe::addProbe(a, "a");
    auto& c = world.createObject("C", &a.transform());
    probe::addProbe(c, "c");
  }
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:create", "c:create", "a:activate", "c:activate"}));
  journal().clear();
  world.step();
  world.step();
  EXPECT_EQ(probe::calls(), (std::vector<std::string>{"a:first", "c:first", "a:frame", "c:frame", "a:late", "c:late",
                                                 "a:frame", "c:frame", "a:late", "c:late"}));
}

TEST_F(Lifecycle, ExecutionOrderPutsEarlyTypesFirstInEveryPass) {
  {
    eng::World::Batch b(world);
    auto& g = world.createObject("G");
    probe::addProbe(g, "late-added-first");
    // Added second, yet expected first: the execution order of -100 outranks the order of adding,
    // even within one object.
    g.addComponent<probe::EarlyProbe>("early");
  }
  EXPECT_EQ(journal()[0], "early:create");
  journal().clear();
  world.step();
  EXPECT_EQ(journal()[0], "early:first");
  // Entries 0 and 1 are the first-frame calls of the two probes, so index 2 is the earliest frame
  // call. A physics entry landing before it would shift the index.
  EXPECT_EQ(entries()[2], "early:frame");
}

TEST_F(Lifecycle, ExecutionOrderHoldsAcrossEveryRootOfABatch) {
  {
    eng::World::Batch b(world);
    probe::addProbe(world.createObject("First"), "plain");
    world.createObject("Second").addComponent<probe::EarlyProbe>("early");
  }
  EXPECT_EQ(journal(), (std::vector<std::string>{"early:create", "plain:create", "early:activate", "plain:activate"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtFirstActivationAndOnlyOnce) {
  eng::GameObject* g;
  {
    eng::World::Batch b(world);
    g = &world.createObject("Later");
    // Switched off before the batch closes, so the probe added next gets neither create nor
    // activate until setActive(true) below.
    g->setActive(false);
    probe::addProbe(*g, "x");
  }
  world.step();
  EXPECT_TRUE(journal().empty());
  g->setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"x:create", "x:activate"}));
  // A second off and on cycle adds deactivate and activate but no second create. The first-frame
  // call comes once, in the step that follows.
  g->setActive(false);
  g->setActive(true);
  world.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"x:create", "x:activate", "x:deactivate", "x:activate", "x:first",
                                                 "x:frame", "x:late"}));
}

TEST_F(Lifecycle, AncestorChangesReachDescendantsAndBothActiveFlagsAreReadable) {
  auto& root = world.createObject("Root");
  auto& kid = world.createObject("Kid", &root.transform());
  probe::addProbe(kid, "k");
  journal().clear();
  root.setActive(false);
  // activeSelf reads the object's own switch and ignores the parent, while activeInHierarchy turns
  // false as soon as an ancestor is off.
  EXPECT_TRUE(kid.activeSelf());
  EXPECT_FALSE(kid.activeInHierarchy());
  EXPECT_EQ(journal(), (std::vector<std::string>{"k:deactivate"}));
  kid.setActive(false);
  root.setActive(true);
  EXPECT_EQ(journal().size(), 1u);  // the child stays off by itself
  kid.setActive(true);
  EXPECT_EQ(journal().back(), "k:activate");
}

TEST_F(Lifecycle, DisablingAComponentDeactivatesItButKeepsItsObject) {
  auto& g = world.createObject("G");
  auto& p = probe::addProbe(g, "p");
  world.step();
  journal().clear();
  p.setEnabled(false);
  world.step();
  p.setEnabled(true);
  world.step();
  // The step taken while disabled leaves no frame or late entry, and enabling again brings no new
  // first-frame call, because that one already ran before the journal was cleared.
  EXPECT_EQ(probe::calls(), (std::vector<std::string>{"p:deactivate", "p:activate", "p:frame", "p:late"}));
}

TEST_F(Lifecycle, FirstFrameWaitsForActivationAndSkipsComponentsPendingDestruction) {
  auto& g = world.createObject("G");
  probe::addProbe(g, "dup");
  world.destroy(g);  // a duplicate destroying itself at creation
  // The pending probe gets no first, frame or late call in this step. Deactivate and destroy are
  // all that follow its creation.
  world.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"dup:create", "dup:activate", "dup:deactivate", "dup:destroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsNextFrame) {
  struct Spawner : Probe {
    bool spawned = false;
    void onFrame() override {
      // Without this flag the second step would add another probe labelled new, and its create and
      // activate would spoil the expected list.
      if (!spawned) {
        spawned = true;
        probe::addProbe(gameObject(), "new");
      }
    }
  };
  auto& g = world.createObject("G");
  g.addComponent<Spawner>();
  journal().clear();
  world.step();
  EXPECT_EQ(entries("new"), (std::vector<std::string>{"new:create", "new:activate"}));
  world.step();
  EXPECT_EQ(entries("new"), (std::vector<std::string>{"new:create", "new:activate", "new:first", "new:frame",
                                                      "new:late"}));
}

TEST_F(Lifecycle, PhysicsStepsRunFiftyPerSecondOfGameTimeAndNoneAtScaleZero) {
  auto& g = world.createObject("G");
  probe::addProbe(g, "p");
  world.step();  // first frame starts the component
  journal().clear();
  world.runFrames(60);
  EXPECT_EQ(entries().size() - 120, 50u);  // 60 frames x (frame, late) + 50 steps
  journal().clear();
  world.setTimeScale(0);
  world.runFrames(60);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:physics"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:frame"), 60);  // per-frame calls go on
  world.setTimeScale(3);
  journal().clear();
  world.runFrames(60);
  // At scale 3 the same 60 frames cover three seconds of game time, so 3 x 50 = 150 steps.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:physics"), 150);
}

TEST_F(Lifecycle, RemovedComponentDeactivatesAtOnceAndIsDestroyedAtFrameEnd) {
  auto& g = world.createObject("G");
  auto& p = probe::addProbe(g, "p");
  eng::Ref<Probe> ref(p);
  journal().clear();
  g.removeComponent(p);
  EXPECT_EQ(journal(), (std::vector<std::string>{"p:deactivate"}));
  EXPECT_EQ(g.getComponent<Probe>(), nullptr);
  // Look-ups stop finding the component at once, but the object behind the reference lives until
  // the end of the frame, so code that still holds it in this frame can use it.
  EXPECT_TRUE(ref.alive());
  world.step();
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(journal().back(), "p:destroy");
}

}  // namespace
