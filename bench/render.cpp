// CPU cost of the render step for a house-sized scene: visibility of 2,000 mesh renderers against
// the main and the picture-in-picture camera, and the frame's draw lists with 300 interface widgets
// (their layout included).
// Target: at most 1 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

#if GLOOM_RENDER_HAVE_UI
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#endif

namespace {

// The movers are plain pointers to transforms inside the world, so they are valid only as long as
// this House. The log capture comes first so that it outlives the world.
struct House {
  eng::LogCapture log;
  eng::World world;
  std::vector<eng::Transform*> movers;

  House() {
    eng::World::Batch batch(world);
    // 2,000 pieces spread over a 40 x 40 m house on two floors, sharing a dozen materials.
    const eng::PrimitiveShape shapes[] = {eng::PrimitiveShape::Box, eng::PrimitiveShape::Cylinder,
                                          eng::PrimitiveShape::Sphere, eng::PrimitiveShape::Quad};
    for (int i = 0; i < 2000; ++i) {
      auto& g = world.createObject("Piece");
      // Fifty pieces to a row, 0.8 apart, and forty rows 1 apart. Piece 1234 is in column 34 of
      // row 24, so x is 7.2 and z is 4, and y is 3.5 because it is past the first 1000. The lower
      // pieces thus fill z -20 to -1 and the upper ones z 0 to 19.
      float x = static_cast<float>(i % 50) * 0.8f - 20, z = static_cast<float>((i / 50) % 40) - 20;
      float y = i < 1000 ? 0.5f : 3.5f;
      g.transform().setPosition({x, y, z});
      g.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
      auto& r = g.addComponent<eng::MeshRenderer>();
      r.setMesh(shapes[i % 4]);
      // Since 12 is a multiple of 4, each material always meets the same shape, which gives 12
      // pairs of mesh and material in all.
      r.shareMaterial("BenchMaterial" + std::to_string(i % 12));
      // Every fortieth piece makes 50 movers, and all of them are boxes because 40 is a multiple
      // of 4.
      if (i % 40 == 0) movers.push_back(&g.transform());
    }
    for (int i = 0; i < 20; ++i) {
      auto& g = world.createObject("Lamp");
      g.transform().setPosition({static_cast<float>(i % 5) * 8 - 16, 2.5f, static_cast<float>(i / 5) * 8 - 16});
      g.addComponent<eng::Light>().range = 6;
    }
    auto& sun = world.createObject("Moon");
    sun.addComponent<eng::Light>().type = eng::LightType::Directional;
    auto& cam = world.createObject("Player Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.6f, -18});
    cam.addComponent<eng::Camera>();
    auto& pip = world.createObject("Secondary Camera");
    pip.transform().setPosition({0, 8, 0});
    pip.transform().setEulerAngles({60, 0, 0});
    auto& pc = pip.addComponent<eng::Camera>();
    // The inset takes 0.3 of the width and height, so it keeps the screen's proportions: 384 by
    // 216 at 1280 by 720.
    pc.rect = {0, 0.7f, 0.3f, 0.3f};
    pc.depth = 1;
  }
};

void BM_RenderStepHouse(benchmark::State& state) {
  House h;
  auto& rs = eng::RenderSystem::of(h.world);
  rs.setScreenSize(1280, 720);
  // 300 interface widgets: the HUD's images, fills and labels, laid out by the UI module each frame.
#if GLOOM_RENDER_HAVE_UI
  eng::uiOf(h.world).setScreenSize(1280, 720);
  {
    eng::World::Batch batch(h.world);
    auto& hud = h.world.createObject("HUD");
    hud.addComponent<eng::Canvas>();
    hud.addComponent<eng::CanvasFit>().designSize = {1920, 1080};
    for (int i = 0; i < 300; ++i) {
      auto& g = h.world.createObject("Widget", &hud.transform());
      auto& r = g.addComponent<eng::UiRect>();
      r.anchorMin = r.anchorMax = {0, 1};
      r.pivot = {0, 1};
      r.size = {90, 50};
      // Anchor and pivot are both top left, so rows go down with negative y. Widget 47 is in
      // column 7 of row 2, at (665, -120). The last column ends at 1895 and the last row at 890,
      // inside the design size.
      g.transform().setLocalPosition({static_cast<float>(i % 20) * 95, -static_cast<float>(i / 20) * 60, 0});
      if (i % 3 == 0) {
        g.addComponent<eng::Text>().text = "Find the crowbar";
      } else {
        auto& img = g.addComponent<eng::Image>();
        img.sprite = "hud_atlas";
        if (i % 3 == 2) {
          img.fillMode = eng::FillMode::Radial;
          img.setFillAmount(0.6f);
        }
      }
    }
  }
#else
  // Without the UI module the same number of items, 100 texts and 200 quads, is pushed straight
  // into the draw list at fixed places, so this build measures no layout.
  rs.addUiSource([](eng::World&, eng::FrameDrawList& l) {
    for (int i = 0; i < 300; ++i) {
      eng::UiItem it;
      it.kind = i % 3 == 0 ? eng::UiItemKind::Text : eng::UiItemKind::Quad;
      it.rect = {static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 40, 56, 36};
      if (it.kind == eng::UiItemKind::Text) it.text = "Find the crowbar";
      else it.texture = "hud_atlas";
      l.ui.push_back(std::move(it));
    }
  });
#endif
  h.world.step();  // warm up caches
  float t = 0;
  size_t draws = 0;
  for (auto _ : state) {
    t += 0.016f;
    // Moving the pieces keeps their transforms changing between renders, and the moves are part of
    // the measured time. The steps add up to a drift of about 1.25 at most before the sine turns
    // negative and brings them back.
    for (auto* m : h.movers) m->setPosition(m->position() + eng::Vec3{0, 0, std::sin(t) * 0.01f});
    // Only the render step runs here, not a whole world step, so other systems stay out of the
    // figure.
    rs.render(h.world);
    draws = rs.drawList().meshes.size();
    benchmark::DoNotOptimize(draws);
  }
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["ui"] = static_cast<double>(rs.drawList().ui.size());
}
BENCHMARK(BM_RenderStepHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
