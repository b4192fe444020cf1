// A component or system may bring a new engine system into being in the middle of a frame (the first
// tween started from a trigger callback adds the tween system); the frame goes on over the grown list.

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

template <int N>
struct Counting : eng::EngineSystem {
  int steps = 0, renders = 0;
  void physicsStep(eng::World&, float) override { ++steps; }
  void render(eng::World&) override { ++renders; }
};

// Adds several more systems the first time it steps, so the list must grow past its capacity.
struct Spawner : eng::EngineSystem {
  bool done = false;
  void physicsStep(eng::World& w, float) override {
    if (done) return;
    done = true;
    w.getOrAddSystem<Counting<1>>();
    w.getOrAddSystem<Counting<2>>();
    w.getOrAddSystem<Counting<3>>();
    w.getOrAddSystem<Counting<4>>();
    w.getOrAddSystem<Counting<5>>();
  }
};

TEST(WorldSystems, SystemsAddedDuringAPassTakePartFromThatPassOn) {
  eng::World world;
  world.getOrAddSystem<Spawner>();
  world.step(0.05f);  // two physics steps: the systems come in during the first
  auto& late = world.getOrAddSystem<Counting<5>>();
  EXPECT_EQ(late.steps, 2) << "joins the pass it was added in";
  EXPECT_EQ(late.renders, 1);
  world.step(0.02f);
  EXPECT_EQ(late.steps, 3);
}

}  // namespace
