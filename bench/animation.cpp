// The animation phase with 200 animators (target: at most 50 us per frame).
#include <benchmark/benchmark.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Times the animation system's advance over 200 animators that share one parsed controller. Setup
// gives each object an animator and a component whose method the controller's footstep events
// name, then sets parameters that spread the animators over idling, walking and running. The timed
// loop calls the system directly instead of stepping the world, so animator state carries over
// from one iteration to the next.
class Feet : public eng::Component {
 public:
  int steps = 0;
  void Footstep() { ++steps; }
  // The controller's events give their method as text, so this string must stay equal to the
  // "method" values in the JSON.
  static void reflect(eng::TypeBuilder<Feet>& t) { t.method("Footstep", &Feet::Footstep); }
};
GLOOM_COMPONENT(Feet, eng::Component);

// Shaped like the enemy's controller: a few states on an int, a bool and a trigger, with footstep
// events on the moving states.
const char* kController = R"({
  "parameters": [ {"name": "State", "type": "int"}, {"name": "Sprint", "type": "bool"},
                  {"name": "Speed", "type": "float", "default": 1}, {"name": "Scream", "type": "trigger"} ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "length": 1, "loop": true,
     "events": [ {"time": 0.25, "method": "Footstep"}, {"time": 0.75, "method": "Footstep"} ]},
    {"name": "Run", "length": 0.6, "loop": true,
     "events": [ {"time": 0.1, "method": "Footstep"}, {"time": 0.4, "method": "Footstep"} ]},
    {"name": "Scream", "length": 1.5},
    {"name": "Catch", "length": 2}
  ],
  "transitions": [
    {"from": "*", "to": "Scream", "conditions": [ {"param": "Scream"} ]},
    {"from": "*", "to": "Catch", "conditions": [ {"param": "State", "op": "==", "value": 4} ]},
    {"from": "Idle", "to": "Walk", "conditions": [ {"param": "State", "op": "==", "value": 1} ]},
    {"from": "Walk", "to": "Run", "conditions": [ {"param": "Sprint", "value": true} ]},
    {"from": "Run", "to": "Walk", "conditions": [ {"param": "Sprint", "value": false} ]},
    {"from": "Walk", "to": "Idle", "conditions": [ {"param": "State", "op": "==", "value": 0} ]},
    {"from": "Scream", "to": "Run", "exitTime": 1.0}
  ]
})";

void BM_AnimationPhase200(benchmark::State& state) {
  eng::LogCapture quiet;
  std::vector<std::string> errors;
  auto ctrl = eng::parseStateMachine(kController, "bench.json", errors);
  eng::World world;
  std::vector<eng::Animator*> anims;
  for (int i = 0; i < 200; ++i) {
    auto& g = world.createObject("Enemy" + std::to_string(i));
    g.addComponent<Feet>();
    auto& a = g.addComponent<eng::Animator>();
    a.setController(ctrl);
    // By i % 3: 0 stays in Idle, 1 goes to Walk, and 2 reaches Run by way of Walk, as Idle has no
    // transition to Run. That splits the 200 into 67, 67 and 66.
    a.setInt("State", i % 3 == 0 ? 0 : 1);
    a.setBool("Sprint", i % 3 == 2);
    // Speeds run from 0.7 to 0.899, so animators in the same state drift out of phase.
    a.setSpeed(0.7f + 0.001f * static_cast<float>(i));
    anims.push_back(&a);
  }
  auto& sys = world.getOrAddSystem<eng::AnimationSystem>();
  for (auto _ : state) {
    sys.advance(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["animators"] = static_cast<double>(sys.animatorCount());
}
BENCHMARK(BM_AnimationPhase200)->Unit(benchmark::kMicrosecond);

}  // namespace
