/*
 * Turns one SDL event at a time into calls on the engine's InputState. feedInput works out the
 * scale from window points to pixels, then switches on the event type: keys and pad buttons are
 * named by keyName and padButtonName and end in the same keyDown and keyUp calls, while mouse and
 * fingers share the pointer calls. No state is kept here between events. Without
 * GLOOM_DESKTOP_HAVE_INPUT, feedInput does nothing.
 */
#include "desktop/input_bridge.h"

#if GLOOM_DESKTOP_HAVE_INPUT
#include "engine/input/input_system.h"
#endif

namespace eng::desktop {

std::string keyName(SDL_Scancode sc) {
  // SDL numbers A to Z and 1 to 9 in unbroken runs, so an offset gives the character: two past A
  // is "C". Zero follows 9 in SDL's order and needs its own case below.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return std::string(1, static_cast<char>('A' + (sc - SDL_SCANCODE_A)));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return std::string(1, static_cast<char>('1' + (sc - SDL_SCANCODE_1)));
  switch (sc) {
    case SDL_SCANCODE_0: return "0";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_RETURN: return "Return";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_LCTRL: return "LeftControl";
    case SDL_SCANCODE_RCTRL: return "RightControl";
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return "Back";
    default: return {};
  }
}

const char* padButtonName(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad RightStick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad DPadRight";
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START: return "Back";
    default: return nullptr;
  }
}

void feedInput(World& world, const SDL_Event& e, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
#if GLOOM_DESKTOP_HAVE_INPUT
  InputState& in = inputOf(world).state();
  const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
  // A window of zero size would divide by zero, so its scale is 1. For an 800 x 600 window on a
  // 1600 x 1200 drawable both scales are 2, and flip turns (100, 50) into (200, 1100).
  const float sx = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1.0f;
  const float sy = windowHeight > 0 ? h / static_cast<float>(windowHeight) : 1.0f;
  // Window points, origin top-left, to pixels with the origin bottom-left.
  auto flip = [=](float x, float y) { return Vec2{x * sx, h - y * sy}; };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated downs; dropping them leaves one keyDown for each press.
      if (e.key.repeat) return;
      std::string n = keyName(e.key.keysym.scancode);
      if (n.empty()) return;
      if (e.type == SDL_KEYDOWN) in.keyDown(n);
      else in.keyUp(n);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches. The finger cases below handle those, so
      // letting them through here would press two pointers for one touch.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN) in.pointerDown(kMousePointer, flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else in.pointerUp(kMousePointer, flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      // Motion is a difference, so y is negated without adding the height. It is sent whether or
      // not a button is down, while pointerMove needs the left one held.
      in.addPointerAxes({static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
      if (e.motion.state & SDL_BUTTON_LMASK) in.pointerMove(kMousePointer, flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_MOUSEWHEEL:
      in.addScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Down, motion and up use the same mask, so a finger keeps one id for the whole touch.
      int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);  // non-negative, never the mouse's id
      // On a 1600 x 1200 drawable, (0.25, 0.25) becomes (400, 900).
      Vec2 p{e.tfinger.x * w, h - e.tfinger.y * h};  // fingers come normalised to the window
      if (e.type == SDL_FINGERDOWN) in.pointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION) in.pointerMove(id, p);
      else in.pointerUp(id, p);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* n = padButtonName(e.cbutton.button)) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) in.keyDown(n);
        else in.keyUp(n);
      }
      return;
    default: return;
  }
#else
  (void)world;
  (void)e;
  (void)windowWidth;
  (void)windowHeight;
  (void)pixelWidth;
  (void)pixelHeight;
#endif
}

}  // namespace eng::desktop
