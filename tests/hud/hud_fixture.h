/*
 * Gives each test a fresh world in which a HUD is wired to plain named objects. SetUp first resets
 * the preferences and static values, which live outside the fixture, and then build() creates the
 * objects and fills the pointers. Tests call operations on those pointers and check the outcome by
 * object name through obj() and on(), or by counting logged events, so the names given in build()
 * are part of what the tests rely on.
 */
#pragma once
// A HUD wired the way the gameplay scene wires it, with plain objects for its panels and buttons
// (the operations only switch them), the player's body with its legs, look and hub, the manager that
// holds the door keys, the hint manager, and two doors.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "hints/hint_manager.h"
#include "hints/witch_indicator_manager.h"
#include "hud/hud.h"
#include "hud/slider_script.h"
#include "interaction/door_manual.h"
#include "interaction/open_door_by_key.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"
#include "test_store.h"

namespace hud_test {

class HudTest : public ::testing::Test {
 protected:
  // Declared before the world so that it is destroyed after it, and can still take lines logged
  // while the world is torn down.
  eng::LogCapture log;
  eng::World world;
  HUD* hud = nullptr;
  eng::GameObject* hudObject = nullptr;
  eng::GameObject* topBar = nullptr;
  eng::GameObject* gloomling = nullptr;
  Controller3DExample* legs = nullptr;
  CameraFollowExample* look = nullptr;
  PlayerController* hub = nullptr;
  GameManagerScript* manager = nullptr;
  HintManager* hints = nullptr;
  DoorManual* doorA = nullptr;
  DoorManual* doorB = nullptr;
  OpenDoorByKey* lockA = nullptr;
  OpenDoorByKey* lockB = nullptr;

  // The store path is chosen before the store is emptied, and level 4 is set after the reset so
  // that the reset cannot undo it. Tests expect that 4 in event names such as "Level completed4".
  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("hud-test-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 4;
    SliderScript::sliderValue = SliderScript::kDefault;
    build();
  }

  eng::GameObject& child(const char* name, eng::GameObject& parent, bool active = true) {
    eng::GameObject& g = world.createObject(name, &parent.transform());
    g.setActive(active);
    return g;
  }
  // Takes a bare object name, despite the parameter's name, and finds inactive objects too. If two
  // objects share a name, the later one in allObjects() wins, so names should stay unique.
  eng::GameObject& obj(const char* path) {
    eng::GameObject* g = nullptr;
    for (eng::GameObject* o : world.allObjects())
      if (o->name() == path) g = o;
    EXPECT_NE(g, nullptr) << path;
    return *g;
  }
  // Reads the object's own switch, not that of its parents.
  bool on(const char* name) { return obj(name).activeSelf(); }

  // The swinging part is a child named after the door, so "DoorA" gets "DoorAPanel", the object
  // whose y angle goes from 0 to 90 when the door opens.
  DoorManual& door(const char* name) {
    eng::GameObject& d = world.createObject(name);
    d.setTag("Door");
    auto& manual = d.addComponent<DoorManual>();
    eng::GameObject& panel = world.createObject(std::string(name) + "Panel", &d.transform());
    manual.doorPivot = &panel;
    manual.doorOpeningValue = {0, 90, 0};
    manual.doorClosingValue = {0, 0, 0};
    return manual;
  }

  void build() {
    // The batch stays open until build() returns, so every reference below is set within it.
    eng::World::Batch batch(world);
    hudObject = &world.createObject("HUD");
    hudObject->setTag("HUD");
    hud = &hudObject->addComponent<HUD>();
    auto& controls = child("Controls", *hudObject);
    hud->joyStick = &controls;
    hud->joyStickControl = &child("JoyStickControl", controls);
    hud->lookControl = &child("LookPad", controls);
    topBar = &child("TopBar", *hudObject);
    hud->ShowObjectivebtn = &child("ShowObjectivebtn", *topBar);
    hud->pauseBtn = &child("PauseBtn", *topBar, false);
    hud->HintMod = &child("HintMod", *hudObject);
    hud->Hintbar = &child("Hintbar", *hud->HintMod);
    auto& items = child("HUDITems", *hudObject);
    hud->HUDITems = &items;
    hud->doorOpenButton = &child("DoorOpenBtn", items, false);
    hud->doorCloseButton = &child("DoorCloseBtn", items, false);
    hud->keyUnlockBtn = &child("KeyUnlockBtn", items, false);
    auto& indicator = child("WitchIndicator", *hudObject);
    hud->WitchIndicator = &indicator;
    auto& needle = indicator.addComponent<WitchIndicatorManager>();
    needle.Alert = &child("AlertImage", indicator, true);
    needle.AlertIcon = &child("AlertIcon", indicator, true);
    // Each entry pairs the address of a HUD field with an object name. The first spells out
    // std::pair to fix the list's type and the others convert to it, so all these fields must
    // share one type. The panels start off, so one found on was switched on during the test.
    for (auto [field, name] : {std::pair{&hud->PauseScreen, "PauseScreen"}, {&hud->LevelFailScreen, "LevelFailScreen"},
                               {&hud->LevelWinScreen, "LevelWinScreen"}, {&hud->rateUsPanel, "RateUsPanel"},
                               {&hud->NeedChanceScreen, "NeedChanceScreen"},
                               {&hud->LevelObjectiveScreen, "LevelObjectiveScreen"}, {&hud->waitingBg, "WaitingBg"},
                               {&hud->hitOverlay, "HitOverlay"}, {&hud->hideTutorial, "HideTutorial"},
                               {&hud->unHideTutorial, "UnHideTutorial"},
                               {&hud->forwardJoystickTutorial, "ForwardJoystickTutorial"},
                               {&hud->ghostIndicatorTutorial, "GhostIndicatorTutorial"},
                               {&hud->inventoryUseTutorial, "InventoryUseTutorial"}})
      *field = &child(name, *hudObject, false);

    auto& player = world.createObject("Player");
    player.setTag("Player");
    legs = &player.addComponent<Controller3DExample>();
    auto& rig = child("PlayerCam", player);
    rig.setTag("PlayerCam");
    auto& camera = child("MainCamera", rig);
    camera.setTag("MainCamera");
    look = &camera.addComponent<CameraFollowExample>();
    hub = &player.addComponent<PlayerController>();
    hub->origin = &child("Arrow", player);
    hud->player = &player;

    gloomling = &world.createObject("Neighbor");
    gloomling->setTag("Enemy");
    hud->gloomling = gloomling;

    auto& m = world.createObject("Manager");
    m.setTag("Manager");
    manager = &m.addComponent<GameManagerScript>();
    auto& h = world.createObject("Hint");
    h.setTag("Hint");
    hints = &h.addComponent<HintManager>();

    doorA = &door("DoorA");
    doorB = &door("DoorB");
    // The tuples copy doorA and doorB, so both must be assigned first. The two locks take the same
    // key number, 3, but each has its own door and key object.
    for (auto [lock, name, d] : {std::tuple{&lockA, "LockA", doorA}, {&lockB, "LockB", doorB}}) {
      auto& v = world.createObject(name);
      *lock = &v.addComponent<OpenDoorByKey>();
      (*lock)->doorObject = &d->gameObject();
      (*lock)->KeyID = 3;
      // A key door needs somewhere its key can lie.
      (*lock)->keys.push_back(&world.createObject(std::string(name) + "Key"));
    }
  }

  size_t events(const std::string& name) const { return log.count("event Is:: " + name); }
};

}  // namespace hud_test
