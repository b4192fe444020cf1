#pragma once
// A small gameplay stage for the level script kit: the HUD with the buttons the kit hides and shows
// and its end screens, the player's hub with its view (camera follow) and joystick, the main camera,
// Gloomling's chase controller, and a level root that the kit's objects hang under.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "player/camera_follow_example.h"
#include "player/player_controller.h"
#include "test_store.h"

namespace kit_test {

class KitTest : public ::testing::Test {
 public:
  eng::LogCapture log;
  eng::World world;
  HUD* hud = nullptr;
  PlayerController* hub = nullptr;
  eng::GameObject* level = nullptr;
  eng::GameObject* view = nullptr;      // the player's camera-follow object
  eng::GameObject* joystick = nullptr;  // the player's on-screen stick
  eng::GameObject* mainCamera = nullptr;
  eng::GameObject* items = nullptr;
  eng::GameObject* objective = nullptr;
  eng::GameObject* hintMod = nullptr;
  eng::GameObject* pauseBtn = nullptr;
  HintManager* hints = nullptr;

  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("levels-kit-test-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 3;
    Constant::CurrEP = 1;
    eng::World::Batch batch(world);
    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    auto& top = world.createObject("TopBar", &hudObject.transform());
    objective = &world.createObject("ObjectiveBtn", &top.transform());
    items = &world.createObject("HUDITems", &hudObject.transform());
    hintMod = &world.createObject("HintMod", &hudObject.transform());
    pauseBtn = &world.createObject("PauseBtn", &hudObject.transform());
    auto& stick = world.createObject("JoyStickControl", &hudObject.transform());
    auto& win = world.createObject("LevelWinScreen", &hudObject.transform());
    win.setActive(false);
    auto& fail = world.createObject("LevelFailScreen", &hudObject.transform());
    fail.setActive(false);
    hud = &hudObject.addComponent<HUD>();
    hud->ShowObjectivebtn = objective;
    hud->HUDITems = items;
    hud->HintMod = hintMod;
    hud->pauseBtn = pauseBtn;
    hud->joyStickControl = &stick;
    hud->LevelWinScreen = &win;
    hud->LevelFailScreen = &fail;

    auto& hintObject = world.createObject("Hint");
    hints = &hintObject.addComponent<HintManager>();
    hud->hintmanager = hints;

    auto& player = world.createObject("Player");
    player.setTag("Player");
    view = &world.createObject("PlayerCam", &player.transform());
    auto& follow = view->addComponent<CameraFollowExample>();
    mainCamera = &world.createObject("MainCamera", &view->transform());
    mainCamera->setTag("MainCamera");
    mainCamera->addComponent<eng::Camera>();
    joystick = &world.createObject("Stick", &hudObject.transform());
    hub = &player.addComponent<PlayerController>();
    hub->myCameraFollowExample = &follow;
    hub->myCNControl = joystick;

    level = &world.createObject("Level03");
  }

  // An object under the level root; inactive ones are created when first switched on.
  eng::GameObject& object(const std::string& name, bool active = true, eng::GameObject* parent = nullptr) {
    auto& o = world.createObject(name, &(parent ? *parent : *level).transform());
    o.setActive(active);
    return o;
  }

  void frames(int n) { world.runFrames(n, kDt); }
  void seconds(double s) { world.runFor(s, kDt); }

  bool controlsShown() const { return items->activeSelf() && objective->activeSelf() && hintMod->activeSelf() && joystick->activeSelf(); }
  bool controlsHidden() const { return !items->activeSelf() && !objective->activeSelf() && !hintMod->activeSelf() && !joystick->activeSelf(); }
};

}  // namespace kit_test
