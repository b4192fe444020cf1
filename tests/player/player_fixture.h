#pragma once
// A small player on a floor, wired the way a level wires it: the body with its mover, walking sound,
// legs and hub; the "Cocoon" body that turns; the camera rig with the bobbing camera and its look
// component; the movement stick and the look pad; the sprint button with its energy bar.
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/audio/sound_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "game/constant.h"
#include "hud/slider_script.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"
#include "player/sprint.h"
#include "test_store.h"

namespace player_test {

// A controller with the bobbing clip and the "Sprint" flag the sprint button sets.
inline std::shared_ptr<const eng::StateMachine> cameraController() {
  static std::shared_ptr<const eng::StateMachine> c = [] {
    std::vector<std::string> errors;
    auto parsed = eng::parseStateMachine(
        R"({"parameters": [{"name": "Sprint", "type": "bool"}],
            "states": [{"name": "Bob", "length": 0.5, "loop": true}, {"name": "Run", "length": 0.4, "loop": true}],
            "transitions": [{"from": "Bob", "to": "Run", "conditions": [{"param": "Sprint", "value": true}]},
                            {"from": "Run", "to": "Bob", "conditions": [{"param": "Sprint", "value": false}]}]})",
        "camera.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return parsed;
  }();
  return c;
}

class PlayerTest : public ::testing::Test {
 protected:
  eng::LogCapture log;
  eng::World world;

  eng::GameObject* player = nullptr;
  eng::GameObject* cocoon = nullptr;
  eng::GameObject* rig = nullptr;
  eng::GameObject* camera = nullptr;
  eng::GameObject* stickObject = nullptr;
  eng::GameObject* padObject = nullptr;
  eng::GameObject* sprintButton = nullptr;
  eng::Joystick* stick = nullptr;
  eng::Joystick* pad = nullptr;
  Controller3DExample* legs = nullptr;
  CameraFollowExample* look = nullptr;
  PlayerController* hub = nullptr;
  Sprint* sprint = nullptr;
  eng::Image* bar = nullptr;
  eng::SoundSource* walkingSound = nullptr;
  eng::Animator* bobbing = nullptr;

  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("player-test-prefs"));
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    SliderScript::sliderValue = SliderScript::kDefault;
    eng::PhysicsSystem::of(world);
  }

  void floor() {
    auto& f = world.createObject("Floor");
    f.transform().setPosition({0, -0.5f, 0});
    f.addComponent<eng::BoxCollider>().size = {200, 1, 200};
  }

  // Builds the player in one batch, as a scene load would. `speed` is the editor's movement speed.
  void build(float speed = 5.0f, bool withFloor = true) {
    if (withFloor) floor();
    eng::World::Batch batch(world);
    auto& ui = world.createObject("Controls");
    stickObject = &world.createObject("MoveStick", &ui.transform());
    stick = &stickObject->addComponent<eng::Joystick>();
    padObject = &world.createObject("LookPad", &ui.transform());
    pad = &padObject->addComponent<eng::Joystick>();
    pad->kind = eng::JoystickKind::LookPad;

    player = &world.createObject("Player");
    player->setTag("Player");
    player->addComponent<eng::CharacterMover>();
    walkingSound = &player->addComponent<eng::SoundSource>();
    walkingSound->setEnabled(false);
    cocoon = &world.createObject("Cocoon", &player->transform());
    rig = &world.createObject("Rig", &player->transform());
    rig->setTag("PlayerCam");  // the camera rig carries the collider interactables look for
    rig->transform().setLocalPosition({0, 1.6f, 0});
    camera = &world.createObject("Main Camera", &rig->transform());
    camera->setTag("MainCamera");
    bobbing = &camera->addComponent<eng::Animator>();
    bobbing->setController(cameraController());
    bobbing->setEnabled(false);
    look = &camera->addComponent<CameraFollowExample>();
    look->RotateJoystick = pad;

    legs = &player->addComponent<Controller3DExample>();
    legs->movementSpeed = speed;
    legs->MovementJoystick = stick;
    legs->mainCamera = camera;
    hub = &player->addComponent<PlayerController>();
    hub->myCNControl = stickObject;

    sprintButton = &world.createObject("SprintButton", &ui.transform());
    world.createObject("SprintHint", &sprintButton->transform());
    sprintButton->addComponent<eng::SoundSource>().setEnabled(false);
    auto& barObject = world.createObject("EnergyBar", &ui.transform());
    bar = &barObject.addComponent<eng::Image>();
    bar->setFillAmount(1.0f);
    sprint = &sprintButton->addComponent<Sprint>();
    sprint->controller = legs;
    sprint->eneryFiller = bar;
    sprint->cameraController = bobbing;
  }

  eng::Vec3 position() const { return player->transform().position(); }
  // Runs frames of exactly one physics step each.
  void stepFrames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

}  // namespace player_test
