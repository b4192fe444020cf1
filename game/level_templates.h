#pragma once
// Level templates by name: content/levels/<name>.json, read once per world and kept as inert
// prototypes across scene loads, so Next and Retry instantiate without reading the file again.

#include <string>

#include "engine/data/scene_loader.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

class LevelTemplates {
 public:
  // The prototype, or null with every problem on the log (and in `report`).
  static eng::GameObject* load(eng::World& world, const std::string& name, eng::LoadReport* report = nullptr);
  static std::string path(const std::string& name);
  // Where content/ lives (the engine's content root unless changed here).
  static void setContentDir(std::string dir);
  static const std::string& contentDir();
};
