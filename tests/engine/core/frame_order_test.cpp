/*
 * Runs one complete frame of a world and compares a single shared trace with the expected order of
 * its passes. Recorder reports the component callbacks and drives two routines, PhaseSystem
 * reports the system passes, and both append to the same vector so that their entries interleave.
 * The delayed call asks for a scene load and the second routine destroys the object, so the end of
 * the frame, destruction first and the scene switch after it, lands in the trace too.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string> trace;

struct Recorder : eng::Component {
  bool routineStarted = false;
  void onFirstFrame() override {
    trace.push_back("first-frame");
    startRoutine(frames());
    startRoutine(ends());
    callLater("Delayed", 0);
  }
  void onFrame() override { trace.push_back("frame"); }
  void onLateFrame() override { trace.push_back("late"); }
  void onPhysicsStep() override { trace.push_back("physics-call"); }
  void onDestroy() override { trace.push_back("destroyed"); }
  void Delayed() {
    trace.push_back("delayed-call");
    world().loadScene("Next");
  }
  eng::Routine frames() {
    co_await eng::nextFrame();
    trace.push_back("routine");
  }
  eng::Routine ends() {
    // Waiting for the next frame first moves the end-of-frame point out of the setup frame and
    // into the frame that is compared.
    co_await eng::nextFrame();
    co_await eng::endOfFrame();
    trace.push_back("end-of-frame routine");
    world().destroy(gameObject());
  }
  static void reflect(eng::TypeBuilder<Recorder>& t) { t.method("Delayed", &Recorder::Delayed); }
};

struct PhaseSystem : eng::EngineSystem {
  void input(eng::World&) override { trace.push_back("input"); }
  void physicsStep(eng::World&, float) override { trace.push_back("physics-step"); }
  void tweens(eng::World&) override { trace.push_back("tweens"); }
  void animation(eng::World&) override { trace.push_back("animation"); }
  void audio(eng::World&) override { trace.push_back("audio"); }
  void render(eng::World&) override { trace.push_back("render"); }
  void sceneUnloaded(eng::World&) override { trace.push_back("scene-unloaded"); }
};

}  // namespace

GLOOM_COMPONENT(Recorder, eng::Component);

TEST(FrameOrder, OneFrameRunsItsPassesInTheDocumentedOrder) {
  eng::LogCapture log;
  eng::World world;
  world.getOrAddSystem<PhaseSystem>();
  world.setSceneSource([](eng::World& w, const std::string& name) {
    trace.push_back("build " + name);
    (void)w;
    return true;
  });
  world.createObject("R").addComponent<Recorder>();
  world.setFixedDeltaTime(1.0 / 60.0);  // one physics step per frame
  // This step runs onFirstFrame, which starts the routines and queues the delayed call. Clearing
  // the trace afterwards leaves just the next frame, in which all three come due.
  world.step();
  trace.clear();
  world.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"input", "physics-call", "physics-step", "frame", "routine",
                                             "delayed-call", "late", "tweens", "animation", "audio", "render",
                                             "end-of-frame routine", "destroyed", "scene-unloaded", "build Next"}));
}
