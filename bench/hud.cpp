// One frame of the player and the HUD as a level runs them: the stick held and the look pad turning
// on the HUD's canvas (laid out and hit-tested by the UI), the sprint button with its energy bar, the
// player's legs, look and hub on a floor, and the HUD with every panel it switches, reading the back
// key each frame; a finger taps the pause button now and then and the pause screen is closed again.
// Target: at most 20 us a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "hud/hold_button.h"
#include "hud/hud.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"
#include "player/sprint.h"

namespace {

// A level put together in code, with no scene file. The raw pointers are borrowed from the world,
// which owns the objects, and the pause button's callback captures `this`, so a Level must stay
// where it was built and is neither copied nor moved.
struct Level {
  eng::World world;
  HUD* hud = nullptr;
  eng::Joystick* stick = nullptr;
  eng::Joystick* pad = nullptr;
  eng::GameObject* pause = nullptr;

  // The anchor doubles as the pivot, so `at` is the offset from a point of the parent to the same
  // point of the widget, with y upwards. PauseBtn with {1, 1} and {-40, -25} has its top right
  // corner 40 left of and 25 below the screen's. The active flag is applied last, once the image
  // and caption are in place.
  eng::GameObject& widget(const char* name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size,
                          bool active = true) {
    auto& g = world.createObject(name, &parent.transform());
    auto& r = g.addComponent<eng::UiRect>();
    r.setAnchors(anchor);
    r.pivot = anchor;
    r.size = size;
    g.transform().setLocalPosition({at.x, at.y, 0});
    g.addComponent<eng::Image>();
    world.createObject("Caption", &g.transform()).addComponent<eng::Text>().setText(name);
    g.setActive(active);
    return g;
  }

  // The HUD is built before the player, because the player's look, legs and sprint are wired to
  // the pad, the stick and the energy bar made here.
  Level() {
    eng::PhysicsSystem::of(world);
    auto& floor = world.createObject("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the player
    // starts at.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {400, 1, 400};
    eng::World::Batch batch(world);

    auto& hudObject = world.createObject("HUD");
    hudObject.setTag("HUD");
    hud = &hudObject.addComponent<HUD>();
    hudObject.addComponent<eng::Canvas>();
    hudObject.addComponent<eng::CanvasFit>().match = 1;
    auto& controls = world.createObject("Controls", &hudObject.transform());
    // Covers the right half of a 1920 x 1080 layout. The pause button's rectangle lies inside it,
    // so a tap there is over both widgets.
    auto& padObject = widget("LookPad", controls, {1, 0}, {0, 0}, {960, 1080});
    pad = &padObject.addComponent<eng::Joystick>();
    pad->kind = eng::JoystickKind::LookPad;
    auto& stickObject = widget("JoyStickControl", controls, {0, 0}, {70, 70}, {320, 320});
    stick = &stickObject.addComponent<eng::Joystick>();
    hud->joyStick = &controls;
    hud->joyStickControl = &stickObject;
    hud->lookControl = &padObject;
    auto& topBar = world.createObject("TopBar", &hudObject.transform());
    hud->ShowObjectivebtn = &widget("ShowObjectivebtn", topBar, {0, 1}, {40, -30}, {230, 90});
    pause = &widget("PauseBtn", topBar, {1, 1}, {-40, -25}, {100, 100});
    pause->addComponent<eng::Button>().clicked.add([this] { hud->OnPausePressed(); });
    hud->pauseBtn = pause;
    hud->HintMod = &widget("HintMod", hudObject, {0.5f, 1}, {0, -30}, {760, 90});
    hud->Hintbar = &widget("Hintbar", *hud->HintMod, {0, 0}, {0, 0}, {660, 90});
    auto& items = world.createObject("HUDITems", &hudObject.transform());
    hud->HUDITems = &items;
    widget("InterectiveBtn", items, {1, 0}, {-230, 40}, {220, 220}).addComponent<eng::Button>();
    auto& sprintObject = widget("SprintBtn", items, {1, 0}, {-40, 210}, {170, 170});
    // Sprint gets this image further down as its filler; the horizontal fill mode lets the bar
    // shrink along its width.
    eng::Image* bar = widget("EnergyBar", sprintObject, {0, 1}, {0, 8}, {170, 16}).getComponent<eng::Image>();
    bar->fillMode = eng::FillMode::Horizontal;
    hud->doorOpenButton = &widget("DoorOpenBtn", items, {1, 0}, {-270, 300}, {170, 170}, false);
    hud->doorCloseButton = &widget("DoorCloseBtn", items, {1, 0}, {-270, 300}, {170, 170}, false);
    hud->keyUnlockBtn = &widget("KeyUnlockBtn", items, {1, 0}, {-40, 420}, {170, 170}, false);
    auto& tray = world.createObject("Tray", &hudObject.transform());
    // Two columns 112 apart, with i / 2 as an integer row: slot 5 is in column 1, row 2, at x =
    // 152, y = -474. The first three slots start active.
    for (int i = 0; i < 8; ++i) widget("Slot", tray, {0, 1}, {40.0f + (i % 2) * 112, -250.0f - (i / 2) * 112}, {100, 100}, i < 3);
    // Each pair holds the address of a HUD field and a widget name, so one loop creates the
    // full-screen panels, all hidden, and stores them in their fields.
    for (auto [field, name] : {std::pair{&hud->PauseScreen, "PauseScreen"}, {&hud->LevelFailScreen, "LevelFailScreen"},
                               {&hud->LevelWinScreen, "LevelWinScreen"}, {&hud->rateUsPanel, "RateUsPanel"},
                               {&hud->NeedChanceScreen, "NeedChanceScreen"},
                               {&hud->LevelObjectiveScreen, "LevelObjectiveScreen"}, {&hud->waitingBg, "WaitingBg"},
                               {&hud->hitOverlay, "HitOverlay"}, {&hud->hideTutorial, "HideTutorial"},
                               {&hud->unHideTutorial, "UnHideTutorial"},
                               {&hud->forwardJoystickTutorial, "ForwardJoystickTutorial"},
                               {&hud->ghostIndicatorTutorial, "GhostIndicatorTutorial"},
                               {&hud->inventoryUseTutorial, "InventoryUseTutorial"}})
      *field = &widget(name, hudObject, {0, 0}, {0, 0}, {1920, 1080}, false);

    auto& player = world.createObject("Player");
    player.setTag("Player");
    player.addComponent<eng::CharacterMover>();
    player.addComponent<eng::SoundSource>();
    world.createObject("Cocoon", &player.transform());
    auto& rig = world.createObject("PlayerCam", &player.transform());
    rig.setTag("PlayerCam");
    rig.transform().setLocalPosition({0, 1.6f, 0});
    auto& cam = world.createObject("MainCamera", &rig.transform());
    cam.setTag("MainCamera");
    cam.addComponent<eng::Animator>();
    auto& look = cam.addComponent<CameraFollowExample>();
    look.RotateJoystick = pad;
    auto& legs = player.addComponent<Controller3DExample>();
    legs.MovementJoystick = stick;
    legs.mainCamera = &cam;
    player.addComponent<PlayerController>().myCNControl = &stickObject;
    hud->player = &player;
    auto& sprint = sprintObject.addComponent<Sprint>();
    sprint.controller = &legs;
    sprint.eneryFiller = bar;
    auto& hold = sprintObject.addComponent<HoldButton>();
    // The calls name the component and its method as strings, so renaming Sprint's onDown or onUp
    // would not be caught by the compiler here.
    hold.downCalls = {{eng::Ref<eng::GameObject>(sprintObject), "Sprint", "onDown", ""}};
    hold.upCalls = {{eng::Ref<eng::GameObject>(sprintObject), "Sprint", "onUp", ""}};
  }
};

void BM_PlayerAndHudFrame(benchmark::State& state) {
  // Declared before the level so that it is already capturing when the level starts and outlives
  // it; the pause count at the end is read from it.
  eng::LogCapture quiet;
  Level level;
  level.world.runFrames(5);
  auto& input = eng::inputOf(level.world).state();
  // Offset plus half the size: 40 + 50 = 90 from the right, 25 + 50 = 75 from the top. It has to
  // follow any change to PauseBtn's place or size in Level.
  const eng::Vec2 pauseAt{1920 - 90, 1080 - 75};  // the pause button's centre on a 1920 x 1080 screen
  int frame = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(frame) * 0.01f;
    // Sine and cosine keep the stick at full deflection while its direction turns, once round in
    // about 628 frames.
    level.stick->setAxes(std::sin(a), std::cos(a));
    level.pad->setAxes(0.3f, std::sin(a * 3) * 0.5f);
    // Every two seconds a finger taps pause; a second later the pause screen is closed again.
    if (frame % 120 == 0) {
      // Down and up are both sent before the same step, so the whole tap falls within one frame.
      // The first comes at frame 0.
      input.pointerDown(7, pauseAt);
      input.pointerUp(7, pauseAt);
    } else if (frame % 120 == 60) {
      // Undoes the pause directly on the HUD, without a second tap, so that the panel is gone and
      // the controls are back before the next tap 60 frames later.
      level.hud->PauseScreen->setActive(false);
      level.hud->EnableControls();
      level.hud->joyStick->setActive(true);
    }
    ++frame;
    level.world.step(1.0 / 60.0);
  }
  // The taps really reached the pause button: each one sent the pause event.
  state.counters["pauses"] = static_cast<double>(quiet.count("event Is:: Pause_Menu"));
  // Rounds up, since a tap opens each block of 120 frames: 120 frames give 1 tap, 121 give 2. A
  // `pauses` value that differs from this means taps and pause events did not match.
  state.counters["taps"] = static_cast<double>((frame + 119) / 120);
}
// The library chooses the iteration count, so the two counters vary between runs and are only
// meaningful against each other.
BENCHMARK(BM_PlayerAndHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
