/*
 * Collects keyboard, mouse, touch and gamepad input into one set of controls per frame. The order
 * is beginFrame, then handle for each event, then endFrame. handle mostly records what is down, in
 * sets of key and pad button names, while pointers get their edges straight from the events.
 * endFrame looks those names up in the bindings, polls the sticks, and works out movement, look
 * and button edges, so the results are complete only after it has run.
 */
#include "desktop/controls.h"

#include <algorithm>
#include <cmath>

#include "desktop/input_bridge.h"

namespace eng::desktop {

Controls::Controls() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back(c);
}

Controls::~Controls() {
  // Each entry in pads_ stands for one successful open, so each is closed once here.
  for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
}

void Controls::setRelativeMouse(bool on) {
  relative_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void Controls::beginFrame() {
  for (ControlButton* b : {&interact_, &hide_, &sprint_, &back_}) b->pressed = b->released = false;
  // A pointer that went up stays listed for the rest of that frame so that its released flag can
  // be read, and is dropped here at the start of the next. This covers the mouse too, so it has an
  // entry only around a left click.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : pointers_) p.pressed = p.released = false;
  mouseLook_ = {};
}

// Edges come from comparing with the state of the previous call. With two keys bound to one
// action, pressing the second while the first is down changes nothing, and released comes only
// when both are up.
void Controls::press(ControlButton& b, bool down) {
  if (down && !b.held) b.pressed = true;
  if (!down && b.held) b.released = true;
  b.held = down;
}

Pointer* Controls::pointer(int64_t id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  // Adding an entry may move the vector, so a returned pointer must not be kept past the next
  // call.
  pointers_.push_back({id, {}, false, false, false});
  return &pointers_.back();
}

bool Controls::handle(const SDL_Event& e, int w, int h) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      bool down = e.type == SDL_KEYDOWN;
      // Walking and the buttons follow the player's bindings; Back and M stay where they are.
      const std::string name = keyName(e.key.keysym.scancode);
      KeyAction bound{};
      // Bindings are tried first, so a player who binds M or Escape to an action takes it away
      // from the fixed uses below.
      if (!name.empty() && bindings().actionOf(name, bound)) {
        if (down) heldKeys_.insert(name);
        else heldKeys_.erase(name);
        return true;
      }
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: keyBack_ = down; break;
        case SDL_SCANCODE_M:
          if (down) setRelativeMouse(!relative_);
          break;
        default: return false;
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_RIGHT) {
        // The right button only switches mouse look on while held; it makes no pointer and so
        // cannot press on-screen controls.
        rightHeld_ = down;
        return true;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      Pointer* p = pointer(-1);
      p->position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (down && !p->down) p->pressed = true;
      if (!down && p->down) p->released = true;
      p->down = down;
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (relative_ || rightHeld_) {
        // Several motion events can arrive in one frame, so they add up. SDL's y grows downwards
        // while look is y up, hence the minus.
        mouseLook_.x += static_cast<float>(e.motion.xrel) * mouseSensitivity;
        mouseLook_.y -= static_cast<float>(e.motion.yrel) * mouseSensitivity;
      }
      // Searches instead of calling pointer(-1), which would create an entry for a mouse that is
      // merely hovering.
      for (Pointer& p : pointers_)
        if (p.id == -1) p.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Pointer* p = pointer(static_cast<int64_t>(e.tfinger.fingerId));
      // SDL gives finger positions as fractions of the window: 0.5 across a 1920 pixel window
      // becomes 960.
      p->position = {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      if (e.type == SDL_FINGERDOWN) {
        p->pressed = !p->down;
        p->down = true;
      } else if (e.type == SDL_FINGERUP) {
        p->released = p->down;
        p->down = false;
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* n = padButtonName(e.cbutton.button);
      if (!n) return false;
      // The pad's id is part of the entry, so releasing a button on one pad leaves the same button
      // held on another.
      const std::pair<SDL_JoystickID, std::string> held{e.cbutton.which, n};
      if (e.type == SDL_CONTROLLERBUTTONDOWN) heldPadButtons_.insert(held);
      else heldPadButtons_.erase(held);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id, as
      // the held buttons use.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(c);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // A pad pulled out with a button down must not leave that button held.
      std::erase_if(heldPadButtons_, [&](const auto& b) { return b.first == e.cdevice.which; });
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      // The predicate closes the pad as it matches, so the handle is released just before its
      // entry goes.
      std::erase_if(pads_, [&](SDL_GameController* c) {
        if (c != gone) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      return true;
    }
    default: return false;
  }
}

bool Controls::keyHeld(KeyAction a) const {
  for (const std::string& k : bindings().keysOf(a))
    if (heldKeys_.count(k)) return true;
  return false;
}

bool Controls::padHeld(PadAction a) const {
  for (const std::string& b : padBindings().buttonsOf(a))
    for (const auto& held : heldPadButtons_)
      if (held.second == b) return true;
  return false;
}

void Controls::endFrame() {
  Vec2 m;
  if (keyHeld(KeyAction::Forward)) m.y += 1;
  if (keyHeld(KeyAction::Backward)) m.y -= 1;
  if (keyHeld(KeyAction::Right)) m.x += 1;
  if (keyHeld(KeyAction::Left)) m.x -= 1;
  Vec2 pad;

  Vec2 stickLook;
  for (SDL_GameController* c : pads_) {
    auto axis = [c](SDL_GameControllerAxis a) {
      float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
      // Values past the dead zone are not rescaled: 0.1 becomes 0 but 0.2 stays 0.2. The clamp
      // catches -32768, which divides to slightly below -1.
      return std::fabs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
    };
    pad.x += axis(SDL_CONTROLLER_AXIS_LEFTX);
    pad.y -= axis(SDL_CONTROLLER_AXIS_LEFTY);
    stickLook.x += axis(SDL_CONTROLLER_AXIS_RIGHTX);
    stickLook.y -= axis(SDL_CONTROLLER_AXIS_RIGHTY);
  }
  padMove_ = {std::clamp(pad.x, -1.0f, 1.0f), std::clamp(pad.y, -1.0f, 1.0f)};
  m += pad;
  // Only longer vectors are shortened: forward and right together give (1, 1), which becomes about
  // (0.71, 0.71), while a half-pushed stick keeps its slower speed.
  if (m.length() > 1) m = m.normalized();
  move_ = m;
  // Mouse motion is already a distance for this frame, but a stick gives a rate and needs the
  // frame time: 600 pixels per second at 1/60 s is 10 pixels.
  look_ = mouseLook_ + stickLook * (stickLookSpeed * dt_);
  bool padBack = false;
  for (const auto& held : heldPadButtons_) padBack |= held.second == "Back";
  press(interact_, keyHeld(KeyAction::Interact) || padHeld(PadAction::Interact));
  press(hide_, keyHeld(KeyAction::Hide) || padHeld(PadAction::Hide));
  press(sprint_, keyHeld(KeyAction::Sprint) || padHeld(PadAction::Sprint));
  press(back_, keyBack_ || padBack);
}

}  // namespace eng::desktop
