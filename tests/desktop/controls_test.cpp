// The desktop controls follow the keyboard bindings: a rebound key walks and presses the buttons,
// the key it replaced no longer does, and the fixed alternatives stay.
#include <gtest/gtest.h>

#include "desktop/controls.h"

namespace {

SDL_Event key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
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

}  // namespace
