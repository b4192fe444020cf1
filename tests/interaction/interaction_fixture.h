/*
 * Gives each test its own small world in a known state and the helpers to drive it. SetUp clears
 * the stored preferences and resets the shared constants before build creates the scene and fills
 * the pointers. A test then adds its objects, moves the player and reads the outcome from the
 * shared button, the tray slots, the hint manager or the captured log. Moving the player has an
 * effect on trigger volumes only once the world is stepped, so standAt does both.
 */
#pragma once
// A yard with the player (body, camera rig with its collider and ray-cast point), the HUD with the
// shared interaction button and the inventory tutorial, the hint manager with a few instructions,
// and the tool tray with its slots and every tool. Objects to interact with are added per test.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/data/project_settings.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/interactable.h"
#include "interaction/inventory.h"
#include "interaction/tool.h"
#include "player/player_controller.h"
#include "test_store.h"

namespace interaction_test {

// GoogleTest creates a new instance for each test, so no slot, tool or log text carries over. The
// raw pointers refer to objects in world and must not be used beyond its life.
class InteractionTest : public ::testing::Test {
 protected:
  // Declared before world, so it is constructed first and destroyed last and is there for messages
  // from the world's own start and end.
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* player = nullptr;
  eng::GameObject* rig = nullptr;
  eng::GameObject* button = nullptr;
  eng::GameObject* tutorial = nullptr;
  HUD* hud = nullptr;
  HintManager* hints = nullptr;
  Inventory* inventory = nullptr;
  std::vector<eng::GameObject*> slots;
  std::vector<Tool*> tools;

  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kSlots = 4;

  void SetUp() override {
    // The path is set before the store is cleared and used, so that the clearing applies to the
    // test's own preferences.
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("interaction-test-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    // Set after the reset so that it stands; tests look for events that begin with "Level3:".
    Constant::CurrLevel = 3;
    eng::PhysicsSystem::of(world);
    build();
  }

  void build() {
    // HUD, Inventory and the other components get their fields only after addComponent, so one
    // batch is held open until the whole scene is wired.
    eng::World::Batch batch(world);
    auto& floor = world.createObject("Floor");
    // With a height of 1 and its centre at -0.5, the floor has its top at y = 0, the height of the
    // feet in standAt.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {100, 1, 100};

    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    auto& items = world.createObject("HUDITems", &hudObject.transform());
    button = &world.createObject("InterectiveBtn", &items.transform());
    button->addComponent<eng::Button>();
    button->setActive(false);
    tutorial = &world.createObject("InventoryUseTutorial", &hudObject.transform());
    tutorial->setActive(false);
    hud = &hudObject.addComponent<HUD>();
    hud->HUDITems = &items;
    hud->inventoryUseTutorial = tutorial;

    auto& hintObject = world.createObject("Hint");
    hintObject.setTag("Hint");
    hints = &hintObject.addComponent<HintManager>();

    auto& tray = world.createObject("Tray", &hudObject.transform());
    inventory = &tray.addComponent<Inventory>();
    for (int i = 0; i < kSlots; ++i) {
      auto& s = world.createObject("Slot" + std::to_string(i), &tray.transform());
      // The order of creation matters: the highlight becomes child 0 and the icon child 1, and
      // lit() and icon() fetch them by those indices.
      world.createObject("Highlight", &s.transform()).setActive(false);
      auto& icon = world.createObject("Icon", &s.transform());
      icon.addComponent<eng::Image>();
      icon.setActive(false);
      s.setActive(false);
      slots.push_back(&s);
      inventory->allInventoryUIbtns.emplace_back(s);
    }
    auto& toolList = world.createObject("Tools", &hudObject.transform());
    for (int i = 0; i < kToolCount; ++i) {
      // The cast relies on the tool numbers running from 0 to kToolCount - 1 without gaps, which
      // also makes tools[i] the tool with number i.
      const auto id = static_cast<ToolsIds>(i);
      auto& t = world.createObject(eng::enumName(id), &toolList.transform());
      Tool& tool = t.addComponent<Tool>();
      tool.id = id;
      tool.toolSprite = "tool_" + eng::enumName(id);
      tool.canUseMultipleTime = id == ToolsIds::Sword;
      tools.push_back(&tool);
      inventory->allMyTools.emplace_back(tool);
    }

    player = &world.createObject("Player");
    player->setTag("Player");
    player->addComponent<eng::CharacterMover>();
    rig = &world.createObject("PlayerCam", &player->transform());
    rig->setTag("PlayerCam");
    rig->transform().setLocalPosition({0, 1.6f, 0});
    auto& box = rig->addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    // The box reaches 0.2 m to each side and a volume from add() reaches 1 m, so they overlap
    // while the rig is less than 1.2 m from the object along both x and z. At x = 0.75 it is
    // inside volumes at 0 and 1.5, at x = -0.2 only in the first.
    box.size = {0.4f, 0.4f, 0.4f};
    auto& aim = world.createObject("RayCastPoint", &rig->transform());
    auto& hub = player->addComponent<PlayerController>();
    hub.pointForMyRaycast = &aim;
    hub.playerCamObject = rig;
    player->transform().setPosition({0, 0, -20});
  }

  void instructions(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back("step " + std::to_string(i));
    hints->ShowHint(texts, -1, {});
  }

  // An object with a trigger volume of 2 m around `at` and the component T.
  template <class T>
  T& add(const std::string& name, eng::Vec3 at, bool ownCollider = true) {
    // The batch ends when add returns, with the collider in place. Fields that a test sets on the
    // returned component are therefore set after the batch has closed.
    eng::World::Batch batch(world);
    auto& o = world.createObject(name);
    o.setLayer(eng::projectSettings().layerIndex("Trigger"));
    o.transform().setPosition(at);
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 4, 2};
    T& c = o.addComponent<T>();
    // This line is compiled for whatever T is, so T needs an objCol member even when ownCollider
    // is false.
    if (ownCollider) c.objCol = &box;
    return c;
  }

  void wall(eng::Vec3 at, eng::Vec3 size) {
    auto& w = world.createObject("Wall");
    w.transform().setPosition(at);
    w.addComponent<eng::BoxCollider>().size = size;
  }

  // The player stands at `p` (feet) for a few physics steps.
  void standAt(eng::Vec3 p, int frames = 4) {
    player->transform().setPosition(p);
    step(frames);
  }
  void away() { standAt({0, 0, -20}); }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kDt);
  }
  // Adding 0.5 before the cut rounds to the nearest step: 0.45 s is 27 steps, even if the division
  // comes out slightly under 27.
  void seconds(float s) { step(static_cast<int>(s / kDt + 0.5f)); }
  bool offered() const { return button->activeSelf(); }
  bool tap() { return button->getComponent<eng::Button>()->press(); }
  bool lit(int slot) const { return slots[slot]->transform().child(0)->gameObject().activeSelf(); }
  std::string icon(int slot) const {
    return slots[slot]->transform().child(1)->gameObject().getComponent<eng::Image>()->sprite;
  }
  int events(const std::string& name) const {
    int n = 0;
    // The whole text has to match, so the name must include the level prefix, as in
    // "Level3:Opened".
    for (const auto& t : log.texts()) n += t == "event Is:: " + name;
    return n;
  }
};

}  // namespace interaction_test
