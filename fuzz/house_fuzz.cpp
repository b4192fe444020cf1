// The house description: checked, built into a world with physics, and baked for navigation, since
// its numbers reach both.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "fuzz_support.h"
#include "game/house_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::World world;
  HouseBuilder* builder = nullptr;
  {
    eng::World::Batch batch(world);
    auto& g = world.createObject("House");
    builder = &g.addComponent<HouseBuilder>();
    builder->description.clear();
  }
  builder->buildFromText(text, "house.json");
  if (builder->built()) {
    world.step();
    eng::NavigationSystem::of(world).mesh();
  }
  return 0;
}
