/*
 * Turns a level name into a prototype object: the name becomes a file path, the file's text passes
 * the tool id check, and one shared scene loader builds the object from it. The results sit in a
 * single process-wide cache tied to one world and one content directory, and a change of either
 * empties it.
 */
#include "game/level_templates.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "interaction/tool_id_check.h"

namespace {
struct Cache {
  eng::World* world = nullptr;
  std::unordered_map<std::string, eng::Ref<eng::GameObject>> prototypes;
  std::unique_ptr<eng::SceneLoader> loader;
};
Cache& cache() {
  static Cache c;
  return c;
}
// Set by tests; otherwise the engine's content root.
std::string& overrideDir() {
  static std::string d;
  return d;
}
const std::string& dir() { return overrideDir().empty() ? eng::contentRoot() : overrideDir(); }
}  // namespace

// The cache goes too, since its prototypes and loader belong to the old directory. An empty string
// returns to the engine's content root.
void LevelTemplates::setContentDir(std::string d) {
  overrideDir() = std::move(d);
  cache() = Cache{};
}
const std::string& LevelTemplates::contentDir() { return dir(); }
std::string LevelTemplates::path(const std::string& name) { return dir() + "/levels/" + name + ".json"; }

eng::GameObject* LevelTemplates::load(eng::World& world, const std::string& name, eng::LoadReport* report) {
  Cache& c = cache();
  if (c.world != &world) {
    c.prototypes.clear();
    c.world = &world;
  }
  if (c.loader && c.loader->contentDir() != dir()) c = Cache{};  // the content root moved
  if (!c.loader) c.loader = std::make_unique<eng::SceneLoader>(dir());
  // An entry whose reference has gone empty counts as a miss, and its file is read again.
  if (auto it = c.prototypes.find(name); it != c.prototypes.end() && it->second) {
    if (report) *report = {};
    return it->second.get();
  }
  const std::string file = path(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::LoadReport r;
    r.errors.push_back({file, "", "", "", "", "cannot read the level template"});
    eng::log::error(r.errors[0].text());
    if (report) *report = r;
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // A misspelt tool loses only its own entry, not the whole level.
  eng::GameObject* proto = c.loader->loadTemplateText(world, interaction::checkToolIds(ss.str(), file), file, report);
  // A failed load is not remembered, so the next call for that name tries the file again.
  if (proto) {
    world.keepAcrossLoads(*proto);
    c.prototypes[name] = eng::Ref<eng::GameObject>(proto);
  }
  return proto;
}
