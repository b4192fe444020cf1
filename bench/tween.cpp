// The tween phase with 1,000 running tweens (target: at most 50 us per frame).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

void BM_TweenPhase1000(benchmark::State& state) {
  eng::World world;
  auto& sys = world.getOrAddSystem<eng::TweenSystem>();
  for (int i = 0; i < 1000; ++i) {
    auto& t = world.createObject("T" + std::to_string(i)).transform();
    float f = static_cast<float>(i);
    // A mix of the kinds the game runs, looping so they never end during the run.
    switch (i % 4) {
      case 0: eng::tween::moveTo(t, {f, 1, 0}, 2.0f).loop(-1, eng::LoopMode::PingPong); break;
      case 1: eng::tween::rotateTo(t, {0, 180, -90}, 2.0f).loop(-1, eng::LoopMode::PingPong); break;
      case 2: eng::tween::scaleTo(t, {1.2f, 1.2f, 1.2f}, 2.0f).bySpeed().loop(-1); break;
      default: eng::tween::shakeRotation(t, 1.0f, {3, 3, 3}).loop(-1); break;
    }
  }
  for (auto _ : state) {
    sys.advance(1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(sys.running());
}
BENCHMARK(BM_TweenPhase1000)->Unit(benchmark::kMicrosecond);

}  // namespace
