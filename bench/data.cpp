// Target: a 5,000-object scene file loads in at most 50 ms (read, checked and built).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"

namespace benchdata {
// Measures loading a generated scene file into an empty world. A JSON text of rooms and props is
// written once to a folder of this process, then each iteration loads it into a fresh world and
// checks the report and object count. Only the load and that check are timed; making and
// destroying the world are not.
class Prop : public eng::Component {
 public:
  float weight = 1;
  int kind = 0;
  std::string label;
  eng::Vec3 offset;
  eng::Ref<eng::GameObject> anchor;
  static void reflect(eng::TypeBuilder<Prop>& t) {
    t.field("weight", &Prop::weight).field("kind", &Prop::kind).field("label", &Prop::label)
        .field("offset", &Prop::offset).field("anchor", &Prop::anchor);
  }
};
}  // namespace benchdata
// The generated JSON refers to the component by this registered name, not by its C++ name.
GLOOM_COMPONENT_NAMED(benchdata::Prop, eng::Component, "BenchProp");

namespace {

// 100 rooms of 49 props each, plus the rooms: 5,000 objects, each prop with five fields and a
// reference to its room.
std::string fiveThousandObjects() {
  std::string s = R"({"objects": [)";
  for (int r = 0; r < 100; ++r) {
    s += (r ? "," : "") + std::string(R"({"name": "Room)") + std::to_string(r) +
         R"(", "transform": {"position": [1, 0, 2]}, "children": [)";
    // Prop names repeat from room to room, but room names are unique, so each anchor names one
    // object.
    for (int p = 0; p < 49; ++p) {
      s += (p ? "," : "") + std::string(R"({"name": "Prop)") + std::to_string(p) +
           R"(", "layer": "Props", "transform": {"position": [0.5, 1, 2], "rotation": [0, 45, 0]},
             "components": [{"type": "BenchProp", "weight": 2.5, "kind": 3, "label": "chair",
             "offset": [1, 2, 3], "anchor": "Room)" + std::to_string(r) + R"("}]})";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_LoadFiveThousandObjectScene(benchmark::State& state) {
  eng::log::setStdout(false);
  auto dir = std::filesystem::current_path() / ("bench-data-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Big.json").string();
  // The temporary stream is closed at the end of this statement, so the text is flushed before the
  // loader opens the file.
  std::ofstream(path) << fiveThousandObjects();
  eng::SceneLoader loader(GLOOM_CONTENT_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<eng::World>();
    state.ResumeTiming();
    eng::LoadReport r = loader.loadFile(*world, path);
    // 100 rooms * (1 + 49 props) = 5000: a change to either loop bound in the generator must be
    // matched here.
    if (!r.ok() || world->objectCount() != 5000) state.SkipWithError(r.text().c_str());
    state.PauseTiming();
    // Destroyed while the clock is stopped; left to the end of the scope, the teardown would be
    // timed.
    world.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFiveThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
