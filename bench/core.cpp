// Engine core costs: per-frame dispatch, delayed calls, routines, instantiate.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

struct Empty : eng::Component {
  void onFrame() override { benchmark::ClobberMemory(); }
};
struct Callee : eng::Component {
  int n = 0;
  void Hit() { ++n; }
  static void reflect(eng::TypeBuilder<Callee>& t) { t.method("Hit", &Callee::Hit); }
};
struct Payload : eng::Component {
  float speed = 1;
  eng::Ref<eng::GameObject> link;
  static void reflect(eng::TypeBuilder<Payload>& t) { t.field("speed", &Payload::speed).field("link", &Payload::link); }
};

}  // namespace

GLOOM_COMPONENT(Empty, eng::Component);
GLOOM_COMPONENT(Callee, eng::Component);
GLOOM_COMPONENT(Payload, eng::Component);

// Per-frame cost of 10,000 active behaviours with an empty per-frame call (target: 20 ns each).
static void BM_FrameDispatch10k(benchmark::State& state) {
  eng::LogCapture quiet;
  eng::World world;
  for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Empty>();
  world.setTimeScale(0);  // no physics steps: measure the per-frame pass itself
  world.step();
  for (auto _ : state) world.step();
  state.counters["ns_per_component"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

// Scheduling and firing 100,000 delayed calls by name (target: 200 ns per call).
static void BM_DelayedCalls100k(benchmark::State& state) {
  eng::LogCapture quiet;
  eng::World world;
  std::vector<Callee*> callees;
  for (int i = 0; i < 100; ++i) callees.push_back(&world.createObject("c").addComponent<Callee>());
  world.step();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) callees[i % 100]->callLater("Hit", 0.001f * (i % 50));
    world.runFrames(4);
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCalls100k)->Unit(benchmark::kMillisecond);

// Resuming 10,000 routines in one frame (target: 100 ns per routine).
static eng::Routine forever() {
  for (;;) co_await eng::nextFrame();
}
static void BM_Routines10k(benchmark::State& state) {
  eng::LogCapture quiet;
  eng::World world;
  auto& owner = world.createObject("r").addComponent<Callee>();
  for (int i = 0; i < 10000; ++i) owner.startRoutine(forever());
  world.setTimeScale(0);
  world.step();
  for (auto _ : state) world.step();
  state.counters["ns_per_routine"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routines10k)->Unit(benchmark::kMicrosecond);

// Instantiating a 5,000-object tree with a reference per object (target: 20 ms).
static void BM_Instantiate5k(benchmark::State& state) {
  eng::LogCapture quiet;
  eng::World world;
  auto& tpl = world.createPrototype("Template");
  std::vector<eng::GameObject*> nodes{&tpl};
  for (int i = 1; i < 5000; ++i) {
    auto& g = world.createPrototype("n" + std::to_string(i), &nodes[(i - 1) / 4]->transform());
    auto& p = g.addComponent<Payload>();
    p.link = nodes[(i - 1) / 4];
    nodes.push_back(&g);
  }
  for (auto _ : state) {
    auto& copy = world.instantiate(tpl);
    state.PauseTiming();
    world.destroy(copy);
    world.step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate5k)->Unit(benchmark::kMillisecond);
