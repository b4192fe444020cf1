// One frame of a level with 60 interactables and tool placers (tools to pick up, placers that need
// a held tool, plain and checkpoint placers) spread over a yard with walls, while the player walks a
// loop through their volumes, so trigger enters and leaves, visibility rays, the shared button and
// the tray light all run. The same level without them is the baseline. Target: the items cost at
// most 20 us a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/inventory.h"
#include "interaction/tool_collection.h"
#include "interaction/tool_placer.h"
#include "player/player_controller.h"

namespace {

struct Level {
  eng::LogCapture quiet;
  eng::World world;
  eng::GameObject* player = nullptr;
  float t = 0;

  explicit Level(int items, bool components = true) {
    eng::PreferenceStore::setDefaultPath("/tmp/gloom-bench-interaction.sqlite");
    eng::PhysicsSystem::of(world);
    eng::World::Batch batch(world);
    // Layers as the house and the level templates set them.
    const auto layer = [](const char* n) { return eng::projectSettings().layerIndex(n); };
    auto& floor = world.createObject("Floor");
    floor.setLayer(layer("Ground"));
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {200, 1, 200};
    // Walls between the rows, so some rays are blocked.
    for (int i = 0; i < 6; ++i) {
      auto& w = world.createObject("Wall");
      w.setLayer(layer("house"));
      w.transform().setPosition({-15.0f + 6.0f * i, 1.5f, 4});
      w.addComponent<eng::BoxCollider>().size = {3, 3, 0.2f};
    }
    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    auto& button = world.createObject("InterectiveBtn", &hudObject.transform());
    button.addComponent<eng::Button>();
    button.setActive(false);
    hudObject.addComponent<HUD>();
    world.createObject("Hint").addComponent<HintManager>();
    auto& tray = world.createObject("Tray", &hudObject.transform());
    auto& inv = tray.addComponent<Inventory>();
    for (int i = 0; i < 8; ++i) {
      auto& s = world.createObject("Slot", &tray.transform());
      world.createObject("Highlight", &s.transform());
      world.createObject("Icon", &s.transform()).addComponent<eng::Image>();
      inv.allInventoryUIbtns.emplace_back(s);
    }
    for (int i = 0; i < kToolCount; ++i) {
      auto& tool = world.createObject("Tool", &tray.transform()).addComponent<Tool>();
      tool.id = static_cast<ToolsIds>(i);
      inv.allMyTools.emplace_back(tool);
    }
    player = &world.createObject("Player");
    player->setTag("Player");
    player->addComponent<eng::CharacterMover>();
    auto& rig = world.createObject("PlayerCam", &player->transform());
    rig.setTag("PlayerCam");
    rig.transform().setLocalPosition({0, 1.6f, 0});
    auto& box = rig.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.4f, 0.4f, 0.4f};
    auto& aim = world.createObject("RayCastPoint", &rig.transform());
    player->addComponent<PlayerController>().pointForMyRaycast = &aim;
    // Items on a ring the player walks along, every fourth kind in turn.
    for (int i = 0; i < items; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(items);
      auto& o = world.createObject("Item");
      o.setLayer(layer("Trigger"));
      o.transform().setPosition({12 * std::cos(a), 1, 12 * std::sin(a)});
      auto& trigger = o.addComponent<eng::BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {2.5f, 3, 2.5f};
      if (!components) continue;
      switch (i % 4) {
        case 0: o.addComponent<ToolCollection>().toolId = static_cast<ToolsIds>(i % kToolCount); break;
        case 1: {
          auto& p = o.addComponent<ToolPlacer>();
          p.isInventoryDependant = true;
          p.DependancyTool = ToolsIds::Crowbar;
          break;
        }
        case 2: o.addComponent<ToolPlacer>(); break;
        default: o.addComponent<Interactable>(); break;
      }
    }
    player->transform().setPosition({12, 0, 0});
    inv.AddTool(ToolsIds::Crowbar);
  }

  // The player walks the ring at 3 m/s.
  void frame() {
    t += 1.0f / 60.0f;
    const float a = t * 3.0f / 12.0f;
    if (auto* mover = player->getComponent<eng::CharacterMover>()) {
      const eng::Vec3 to{12 * std::cos(a), 0, 12 * std::sin(a)};
      mover->move(to - player->transform().position() + eng::Vec3(0, -0.2f, 0));
    }
    world.step(1.0f / 60.0f);
  }
};

void bare(benchmark::State& state) {
  Level level(60, false);
  for (int i = 0; i < 60; ++i) level.frame();
  for (auto _ : state) level.frame();
}
BENCHMARK(bare)->Unit(benchmark::kMicrosecond);

void run(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) level.frame();
  for (auto _ : state) level.frame();
  state.SetLabel(state.range(0) ? "60 items" : "no items");
}

}  // namespace

BENCHMARK(run)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
