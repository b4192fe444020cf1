// A level template as the level start reads it: parsed into an inert prototype with the game's
// components, then copied into the world the way a level is spawned, and stepped once.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static eng::SceneLoader* loader = new eng::SceneLoader(GLOOM_CONTENT_DIR);
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::World world;
  eng::LoadReport report;
  eng::GameObject* proto = loader->loadTemplateText(world, text, "level.json", &report);
  if (!proto) return 0;
  world.instantiate(*proto);
  world.step();
  return 0;
}
