// Hit-testing pointer events against 500 widgets (target: at most 10 us per pointer event).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

// 25 panels of 20 buttons, each button an image with a label: 500 widgets that take pointers.
struct Screen {
  eng::World world;
  int clicks = 0;
  Screen() {
    auto& c = world.createObject("Canvas");
    c.addComponent<eng::Canvas>();
    c.addComponent<eng::CanvasFit>().match = 0.5f;
    for (int p = 0; p < 25; ++p) {
      auto& panel = world.createObject("Panel" + std::to_string(p), &c.transform());
      auto& pr = panel.addComponent<eng::UiRect>();
      pr.setAnchors({0, 0});
      pr.pivot = {0, 0};
      pr.size = {380, 210};
      pr.setPosition({static_cast<float>(p % 5) * 384, static_cast<float>(p / 5) * 216});
      for (int b = 0; b < 20; ++b) {
        auto& btn = world.createObject("Button", &panel.transform());
        auto& r = btn.addComponent<eng::UiRect>();
        r.setAnchors({0, 0});
        r.pivot = {0, 0};
        r.size = {90, 48};
        r.setPosition({static_cast<float>(b % 4) * 95, static_cast<float>(b / 4) * 42});
        btn.addComponent<eng::Image>();
        btn.addComponent<eng::Button>().clicked.add([this] { ++clicks; });
        auto& label = world.createObject("Label", &btn.transform());
        label.addComponent<eng::Text>().text = "Go";
      }
    }
    world.step();
  }
};

// One query against this frame's layout, at points spread over the screen.
void BM_HitTest500(benchmark::State& state) {
  Screen s;
  auto& ui = eng::uiOf(s.world);
  ui.hitTest(s.world, {0, 0});  // lays out once for this frame
  int i = 0;
  for (auto _ : state) {
    eng::Vec2 p{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 61) % 1080)};
    benchmark::DoNotOptimize(ui.hitTest(s.world, p));
    ++i;
  }
  state.counters["targets"] = static_cast<double>(ui.hitTargetCount());
}
BENCHMARK(BM_HitTest500)->Unit(benchmark::kNanosecond);

// Whole pointer events through the input system: hit-test, press bookkeeping, delivery and a click.
// Each frame carries 32 events (16 taps); the per-frame layout of the 500 widgets is included.
void BM_PointerEvents500(benchmark::State& state) {
  Screen s;
  auto& input = eng::inputOf(s.world);
  int i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 16; ++k, ++i) {
      eng::Vec2 p{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 61) % 1080)};
      input.state().pointerDown(k, p);
      input.state().pointerUp(k, p);
    }
    s.world.step();
  }
  state.SetItemsProcessed(state.iterations() * 32);
  state.counters["us_per_event"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 32, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PointerEvents500)->Unit(benchmark::kMicrosecond);

// The layout of 500 widgets, done once per frame for the events and once for drawing.
void BM_Layout500(benchmark::State& state) {
  Screen s;
  auto& ui = eng::uiOf(s.world);
  for (auto _ : state) benchmark::DoNotOptimize(ui.drawList(s.world).size());
  state.counters["items"] = static_cast<double>(ui.drawList(s.world).size());
}
BENCHMARK(BM_Layout500)->Unit(benchmark::kMicrosecond);

}  // namespace
