// SDL events into the engine's input state: key names, Escape as the back key, the mouse flipped to
// a bottom-left origin and scaled to the drawable's pixels.
#include <gtest/gtest.h>

#include "desktop/input_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#if GLOOM_DESKTOP_HAVE_INPUT
#include "engine/input/input_system.h"

namespace {

SDL_Event key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

TEST(InputBridge, KeysPointersAndAxesReachTheInputState) {
  eng::LogCapture log;
  eng::World world;
  auto& in = eng::inputOf(world).state();
  // A 640 x 360 window on a screen of double density: 1280 x 720 pixels.
  auto feed = [&](const SDL_Event& e) { eng::desktop::feedInput(world, e, 640, 360, 1280, 720); };
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  feed(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 60;
  feed(down);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.xrel = 3;
  move.motion.yrel = -2;  // up the window
  feed(move);
  in.beginFrame();

  EXPECT_TRUE(in.key("W"));
  EXPECT_TRUE(in.backWentDown()) << "Escape is the back key, even pressed and released between frames";
  const eng::PointerState* p = in.pointer(eng::kMousePointer);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->position, (eng::Vec2{200, 720 - 120}));
  EXPECT_EQ(in.pointerAxes(), (eng::Vec2{6, 4}));
  EXPECT_EQ(eng::desktop::keyName(SDL_SCANCODE_LSHIFT), "LeftShift");
  EXPECT_EQ(eng::desktop::keyName(SDL_SCANCODE_F7), "");
}

// The settings popup rebinds a gamepad action with the next gamepad button the input state sees, by
// the names the gamepad bindings use.
TEST(InputBridge, GamepadButtonsReachTheInputStateByTheBindingsNames) {
  eng::LogCapture log;
  eng::World world;
  auto& in = eng::inputOf(world).state();
  for (auto b : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                 SDL_CONTROLLER_BUTTON_START}) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(b);
    eng::desktop::feedInput(world, e, 640, 360, 640, 360);
  }
  in.beginFrame();
  EXPECT_EQ(in.keysWentDown(), (std::vector<std::string>{"Pad Y", "Pad LeftStick", "Pad DPadLeft", "Back"}));
  for (const std::string& k : in.keysWentDown()) {
    if (k == "Back") continue;
    EXPECT_TRUE(eng::PadBindings::isButton(k)) << k;
  }
}

}  // namespace
#endif
