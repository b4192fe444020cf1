// The levels as shipped: every interactable and tool placer stands on or next to the navigation mesh
// and can be walked to from the level's start pose; every tool a level carries in exists in that
// level or an earlier one; misspelt tool ids in a template cost only their own entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/level_data.h"
#include "game/level_templates.h"
#include "game/preference_manager.h"
#include "interaction/interactable.h"
#include "interaction/tool_collection.h"
#include "interaction/tool_placer.h"
#include "test_store.h"

namespace interaction_test {
namespace {

// Loads level templates and checks the objects that come out of them. eachComponent walks an
// object tree, parent before children, and the first test uses it on fifteen levels in number
// order, carrying one set of collected tools from level to level. The second test loads a small
// broken level from its own folder and reads both the log and the surviving components. The
// fixture puts preferences, constants and the content folder into a known state before each test,
// since they live outside the world.
void eachComponent(eng::GameObject& o, const std::function<void(eng::Component&)>& fn) {
  for (auto& c : o.components()) fn(*c);
  // child(i) gives null past the last child, which ends the loop.
  for (size_t i = 0; eng::Transform* ch = o.transform().child(i); ++i) eachComponent(ch->gameObject(), fn);
}

std::string levelName(int n) {
  char name[16];
  // %02d pads to two digits: 1 gives level01 and 15 gives level15.
  std::snprintf(name, sizeof name, "level%02d", n);
  return name;
}

class LevelItems : public ::testing::Test {
 protected:
  eng::LogCapture log;
  void SetUp() override {
    // The path is set first so that deleteAll works on the test's own store.
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("interaction-content-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(1);
    LevelTemplates::setContentDir(GLOOM_SOURCE_DIR "/content");
  }
};

TEST_F(LevelItems, EveryItemIsReachableAndEveryCarriedToolExistsByThen) {
  eng::World world;
  eng::SceneLoader loader;
  auto report = loader.loadScene(world, "GamePlay");
  ASSERT_TRUE(report.ok()) << report.text();
  world.step();
  auto& nav = eng::NavigationSystem::of(world);
  ASSERT_NE(nav.mesh(), nullptr);
  std::set<ToolsIds> seen;  // tools collected in this level or an earlier one
  int items = 0;
  for (int n = 1; n <= 15; ++n) {
    const std::string name = levelName(n);
    SCOPED_TRACE(name);
    eng::LoadReport r;
    eng::GameObject* proto = LevelTemplates::load(world, name, &r);
    ASSERT_NE(proto, nullptr) << r.text();
    const LevelData* d = proto->getComponent<LevelData>();
    ASSERT_TRUE(d && d->PlayerStartPosition);
    const eng::Vec3 start = d->PlayerStartPosition->position();
    eachComponent(*proto, [&](eng::Component& c) {
      auto* item = dynamic_cast<Interactable*>(&c);
      if (!item) return;
      ++items;
      if (auto* tool = dynamic_cast<ToolCollection*>(item)) seen.insert(tool->toolId);
      const eng::Vec3 p = item->transform().position();
      eng::Vec3 at;
      // ASSERT inside the lambda leaves only the lambda, so an item off the mesh is reported and
      // the walk goes on with the next component. The path below ends at the sampled point,
      // because the item itself may stand up to 2 units beside the mesh.
      ASSERT_TRUE(nav.samplePosition(p, 2.0f, &at)) << item->gameObject().name() << " is not next to the mesh";
      EXPECT_EQ(nav.findPath(start, at).status, eng::NavPath::Status::Complete)
          << item->gameObject().name() << " cannot be reached from the start pose";
      if (auto* placer = dynamic_cast<ToolPlacer*>(item); placer && placer->isInventoryDependant) {
        EXPECT_TRUE(std::find(d->toolsForLevel.begin(), d->toolsForLevel.end(), placer->DependancyTool) !=
                    d->toolsForLevel.end())
            << item->gameObject().name() << " needs " << eng::enumName(placer->DependancyTool)
            << ", which the level does not carry in";
      }
    });
    // Checked after the whole level is walked, so a tool collected in this very level counts
    // wherever it sits in the tree.
    for (ToolsIds t : d->toolsForLevel)
      EXPECT_TRUE(seen.count(t)) << eng::enumName(t) << " is carried in but collected nowhere by level " << n;
  }
  // Keeps the test from passing with hardly an item visited.
  EXPECT_GT(items, 30);
  EXPECT_FALSE(log.containsSubstring("is not a tool of this game"));
}

TEST_F(LevelItems, AnUnknownToolCostsOnlyItsOwnEntry) {
  const std::string dir = std::string(GLOOM_TEST_BINARY_DIR) + "/interaction-bad-level";
  std::filesystem::create_directories(dir + "/levels");
  // Without overwrite_existing copy_file fails on an existing target, and a second run finds the
  // file there.
  std::filesystem::copy_file(GLOOM_SOURCE_DIR "/content/project.json", dir + "/project.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir + "/levels/bad.json") << R"({"objects": [{"name": "Bad",
      "components": [{"type": "LevelData", "toolsForLevel": ["Crowbar", "Hammer", 12, 31]}],
      "children": [
        {"name": "Typo", "components": [{"type": "ToolCollection", "toolId": "Lader"}]},
        {"name": "Number", "components": [{"type": "ToolCollection", "toolId": 14}]},
        {"name": "Placer", "components": [{"type": "ToolPlacer", "DependancyTool": 20, "isInventoryDependant": true}]}]}]})";
  LevelTemplates::setContentDir(dir);
  eng::World world;
  eng::LoadReport r;
  eng::GameObject* proto = LevelTemplates::load(world, "bad", &r);
  // Put back before the first ASSERT, which could otherwise end the test with the folder still
  // switched.
  LevelTemplates::setContentDir(GLOOM_SOURCE_DIR "/content");
  ASSERT_NE(proto, nullptr) << r.text();
  const std::string file = dir + "/levels/bad.json";
  // Indices in the reported path count from zero, so toolsForLevel/1 is the second entry, Hammer.
  EXPECT_TRUE(log.containsSubstring(file + ": /objects/0/components/0/toolsForLevel/1: object \"Bad\""));
  EXPECT_TRUE(log.containsSubstring("\"Hammer\" is not a tool of this game"));
  EXPECT_TRUE(log.containsSubstring("toolsForLevel entry 31 is not a tool"));
  EXPECT_TRUE(log.containsSubstring("object \"Bad/Typo\": ToolCollection.toolId \"Lader\" is not a tool"));
  EXPECT_TRUE(log.containsSubstring("object \"Bad/Placer\": ToolPlacer.DependancyTool 20 is not a tool"));
  // Names and numbers may be mixed: of Crowbar, Hammer, 12 and 31 the first and third survive, in
  // order, and 12 reads as baseballBat.
  EXPECT_EQ(proto->getComponent<LevelData>()->toolsForLevel, (std::vector<ToolsIds>{ToolsIds::Crowbar, ToolsIds::baseballBat}));
  auto* typo = proto->transform().find("Typo")->gameObject().getComponent<ToolCollection>();
  ASSERT_NE(typo, nullptr);
  // An unknown id leaves the component in place but switched off, while the valid number 14
  // becomes Glue and stays on.
  EXPECT_FALSE(typo->enabled());
  auto* number = proto->transform().find("Number")->gameObject().getComponent<ToolCollection>();
  EXPECT_TRUE(number->enabled());
  EXPECT_EQ(number->toolId, ToolsIds::Glue);
  EXPECT_FALSE(proto->transform().find("Placer")->gameObject().getComponent<ToolPlacer>()->enabled());
}

}  // namespace
}  // namespace interaction_test
