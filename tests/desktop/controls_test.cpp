// The desktop controls follow the keyboard and gamepad bindings: a rebound key walks and presses the
// buttons, a rebound gamepad button presses its action, the key or button it replaced no longer
// does, and the fixed alternatives stay.
#include <gtest/gtest.h>

#include "desktop/controls.h"

namespace {

SDL_Event key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

SDL_Event pad(Uint32 type, SDL_GameControllerButton b, SDL_JoystickID which = 0) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = which;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

TEST(DesktopControls, ReboundKeysDriveTheMoveAndTheButtons) {
  eng::KeyBindings bindings;
  ASSERT_TRUE(bindings.bind(eng::KeyAction::Forward, "I"));
  ASSERT_TRUE(bindings.bind(eng::KeyAction::Interact, "F"));
  eng::desktop::Controls c;
  c.setBindings(&bindings);
  auto frame = [&](std::initializer_list<SDL_Event> events) {
    c.beginFrame();
    for (const SDL_Event& e : events) c.handle(e, 1280, 720);
    c.endFrame();
  };
  frame({key(SDL_KEYDOWN, SDL_SCANCODE_W)});
  EXPECT_EQ(c.move().y, 0.0f);
  frame({key(SDL_KEYUP, SDL_SCANCODE_W), key(SDL_KEYDOWN, SDL_SCANCODE_I)});
  EXPECT_EQ(c.move().y, 1.0f);
  frame({key(SDL_KEYUP, SDL_SCANCODE_I), key(SDL_KEYDOWN, SDL_SCANCODE_UP)});
  EXPECT_EQ(c.move().y, 1.0f);
  frame({key(SDL_KEYUP, SDL_SCANCODE_UP), key(SDL_KEYDOWN, SDL_SCANCODE_E)});
  EXPECT_FALSE(c.interact().held);
  frame({key(SDL_KEYUP, SDL_SCANCODE_E), key(SDL_KEYDOWN, SDL_SCANCODE_F)});
  EXPECT_TRUE(c.interact().pressed);
  frame({key(SDL_KEYUP, SDL_SCANCODE_F)});
  EXPECT_TRUE(c.interact().released);
  EXPECT_EQ(c.move().y, 0.0f);
}

TEST(DesktopControls, AReboundGamepadButtonDrivesItsAction) {
  eng::PadBindings bindings;
  ASSERT_TRUE(bindings.bind(eng::PadAction::Interact, "Pad Y"));
  ASSERT_TRUE(bindings.bind(eng::PadAction::Sprint, "Pad A"));  // A was freed by the first rebind
  eng::desktop::Controls c;
  c.setPadBindings(&bindings);
  auto frame = [&](std::initializer_list<SDL_Event> events) {
    c.beginFrame();
    for (const SDL_Event& e : events) c.handle(e, 1280, 720);
    c.endFrame();
  };
  frame({pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y)});
  EXPECT_TRUE(c.interact().pressed);
  EXPECT_FALSE(c.sprint().held);
  frame({pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_TRUE(c.interact().released);
  EXPECT_TRUE(c.sprint().pressed);  // A now sprints, it no longer interacts
  EXPECT_FALSE(c.interact().held);
  frame({pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_TRUE(c.hide().pressed);  // the fixed alternative
  EXPECT_FALSE(c.sprint().held);
  // Start is the back key on every binding; a pad pulled out lets go of what it held.
  frame({pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START, 3)});
  EXPECT_TRUE(c.back().pressed);
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 3;
  frame({gone});
  EXPECT_TRUE(c.back().released);
  EXPECT_TRUE(c.hide().held);  // the other pad's X is still down
}

// The same through SDL itself: a virtual gamepad (as a player's plugged-in pad) presses its Y button;
// the controls open it from SDL's device event and the rebound Y interacts.
TEST(DesktopControls, ARealControllersReboundButtonInteracts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  {
    eng::PadBindings bindings;
    ASSERT_TRUE(bindings.bind(eng::PadAction::Interact, "Pad Y"));
    eng::desktop::Controls c;
    c.setPadBindings(&bindings);
    SDL_Joystick* stick = SDL_JoystickOpen(index);  // the handle the virtual buttons are set through
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    auto frame = [&] {
      c.beginFrame();
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) c.handle(e, 1280, 720);
      c.endFrame();
    };
    frame();  // the device comes in
    bool interacted = false;
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1), 0);
    frame();
    EXPECT_FALSE(c.interact().held) << "A no longer interacts";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 1);
    for (int i = 0; i < 3 && !interacted; ++i) {
      frame();
      interacted = c.interact().held;
    }
    EXPECT_TRUE(interacted);
    SDL_JoystickClose(stick);
  }
  SDL_JoystickDetachVirtual(index);
  SDL_Quit();
}

}  // namespace
