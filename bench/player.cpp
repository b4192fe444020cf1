// One frame of the player: the stick held, the look pad turning, the sprint button's energy bar, the
// hub and the HUD, on a floor with the character mover's collision. Target: at most 20 us a frame.
#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "hud/hud.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"
#include "player/sprint.h"

namespace {

struct Rig {
  eng::World world;
  eng::Joystick* stick = nullptr;
  eng::Joystick* pad = nullptr;
  Sprint* sprint = nullptr;

  Rig() {
    eng::PhysicsSystem::of(world);
    auto& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {400, 1, 400};
    eng::World::Batch batch(world);
    auto& hud = world.createObject("HUD");
    hud.setTag("HUD");
    hud.addComponent<HUD>();
    auto& ui = world.createObject("Controls");
    auto& stickObject = world.createObject("MoveStick", &ui.transform());
    stick = &stickObject.addComponent<eng::Joystick>();
    pad = &world.createObject("LookPad", &ui.transform()).addComponent<eng::Joystick>();
    pad->kind = eng::JoystickKind::LookPad;
    auto& player = world.createObject("Player");
    player.setTag("Player");
    player.addComponent<eng::CharacterMover>();
    player.addComponent<eng::SoundSource>();
    world.createObject("Cocoon", &player.transform());
    auto& rig = world.createObject("Rig", &player.transform());
    rig.transform().setLocalPosition({0, 1.6f, 0});
    auto& cam = world.createObject("Main Camera", &rig.transform());
    cam.setTag("MainCamera");
    cam.addComponent<eng::Animator>();
    auto& look = cam.addComponent<CameraFollowExample>();
    look.RotateJoystick = pad;
    auto& legs = player.addComponent<Controller3DExample>();
    legs.MovementJoystick = stick;
    legs.mainCamera = &cam;
    player.addComponent<PlayerController>().myCNControl = &stickObject;
    auto& button = world.createObject("SprintButton", &ui.transform());
    auto& bar = world.createObject("EnergyBar", &ui.transform()).addComponent<eng::Image>();
    bar.setFillAmount(1);
    sprint = &button.addComponent<Sprint>();
    sprint->controller = &legs;
    sprint->eneryFiller = &bar;
  }
};

void BM_PlayerFrame(benchmark::State& state) {
  eng::LogCapture quiet;
  Rig rig;
  rig.world.runFrames(5);
  int frame = 0;
  for (auto _ : state) {
    // Walk in a slow circle and keep looking around, so the body keeps turning.
    const float a = static_cast<float>(frame++) * 0.01f;
    rig.stick->setAxes(std::sin(a), std::cos(a));
    rig.pad->setAxes(0.3f, std::sin(a * 3) * 0.5f);
    rig.world.step(1.0 / 60.0);
  }
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrameSprinting(benchmark::State& state) {
  eng::LogCapture quiet;
  Rig rig;
  rig.world.runFrames(5);
  rig.sprint->onDown();
  for (auto _ : state) {
    rig.pad->setAxes(0.3f, 0);
    rig.world.step(1.0 / 60.0);
    // Keep the bar from running out so the drain path is what is measured.
    if (rig.sprint->eneryFiller->fillAmount() < 0.1f) rig.sprint->eneryFiller->setFillAmount(1);
    if (!rig.sprint->controller->isSprint) rig.sprint->onDown();
  }
}
BENCHMARK(BM_PlayerFrameSprinting)->Unit(benchmark::kMicrosecond);

}  // namespace
