// Keyboard and gamepad drive the on-screen controls: the stick and look pad take the frame's move and
// look unless a finger holds them, and keys press the HUD buttons as a tap would; a gamepad button
// the player rebound in the input state's bindings clicks the HUD button of its action.
#include <gtest/gtest.h>

#include "desktop/virtual_controls.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#if GLOOM_DESKTOP_HAVE_UI
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#if GLOOM_DESKTOP_HAVE_INPUT
#include "engine/input/input_system.h"
#endif

namespace {

struct VirtualControlsTest : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::desktop::VirtualControls vc;
  eng::Joystick* stick = nullptr;
  eng::Joystick* pad = nullptr;
  eng::Button* interact = nullptr;
  eng::PointerEvents* sprint = nullptr;
  int clicks = 0;

  void SetUp() override {
    auto& hud = world.createObject("HUD");
    hud.addComponent<eng::Canvas>();
    stick = &world.createObject("Stick", &hud.transform()).addComponent<eng::Joystick>();
    pad = &world.createObject("LookPad", &hud.transform()).addComponent<eng::Joystick>();
    pad->kind = eng::JoystickKind::LookPad;
    pad->lookSensitivity = 0.1f;
    interact = &world.createObject("InterectiveBtn", &hud.transform()).addComponent<eng::Button>();
    interact->clicked.add([this] { ++clicks; });
    sprint = &world.createObject("SprintBtn", &hud.transform()).addComponent<eng::PointerEvents>();
  }
  static eng::desktop::ControlButton edge(bool pressed, bool released, bool held) {
    eng::desktop::ControlButton b;
    b.pressed = pressed;
    b.released = released;
    b.held = held;
    return b;
  }
};

TEST_F(VirtualControlsTest, MoveAndLookDriveTheJoysticksAndLetGoWhenIdle) {
  eng::desktop::ControlFrame f;
  f.move = {0, 1};
  f.look = {5, -20};  // pixels: 0.5 and -2 (clamped to -1) on the pad
  vc.apply(world, f);
  EXPECT_EQ(stick->value(), (eng::Vec2{0, 1}));
  EXPECT_TRUE(stick->touched());
  EXPECT_FLOAT_EQ(pad->horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(pad->vertical(), -1.0f);
  vc.apply(world, {});
  EXPECT_EQ(stick->value(), (eng::Vec2{0, 0}));
  EXPECT_FALSE(stick->touched());
  EXPECT_FALSE(pad->touched());

  // A finger on the stick wins over the keyboard.
  stick->touch();
  stick->setAxes(-1, 0);
  f.look = {};
  vc.apply(world, f);
  EXPECT_EQ(stick->value(), (eng::Vec2{-1, 0}));
  vc.apply(world, {});
  EXPECT_TRUE(stick->touched()) << "the bridge does not lift a finger it did not place";
}

TEST_F(VirtualControlsTest, KeysPressAndReleaseTheHudButtons) {
  eng::desktop::ControlFrame f;
  f.interact = edge(true, false, true);
  f.sprint = edge(true, false, true);
  vc.apply(world, f);
  EXPECT_TRUE(interact->isPressed());
  EXPECT_EQ(clicks, 0) << "a button clicks when it is let go, as under a finger";
  EXPECT_TRUE(sprint->held()) << "sprint is held while the key is";
  f.interact = edge(false, true, false);
  f.sprint = edge(false, false, true);
  vc.apply(world, f);
  EXPECT_FALSE(interact->isPressed());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sprint->held());
  f.sprint = edge(false, true, false);
  vc.apply(world, f);
  EXPECT_FALSE(sprint->held());

  // No button of that name (hide here) is simply nothing to press.
  f = {};
  f.hide = edge(true, false, true);
  vc.apply(world, f);
  EXPECT_EQ(clicks, 1);
}

#if GLOOM_DESKTOP_HAVE_INPUT
TEST_F(VirtualControlsTest, AReboundGamepadButtonClicksTheHudButtonOfItsAction) {
  // What the settings popup does when the player gives interact the Y button.
  ASSERT_TRUE(eng::inputOf(world).state().padBindings().bind(eng::PadAction::Interact, "Pad Y"));
  eng::desktop::Controls controls;
  controls.setPadBindings(&eng::inputOf(world).state().padBindings());
  auto frame = [&](Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    controls.beginFrame();
    controls.handle(e, 1280, 720);
    controls.endFrame();
    vc.apply(world, controls.frame());
  };
  frame(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  frame(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(clicks, 0) << "A no longer interacts";
  frame(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_TRUE(interact->isPressed());
  frame(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(clicks, 1);
}
#endif

}  // namespace
#endif
