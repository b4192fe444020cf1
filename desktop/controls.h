#pragma once
// What a desktop player does with keyboard, mouse, gamepad and touch, reduced to the game's
// controls: a move stick, a look delta, the interaction, hide, sprint and back buttons, and the
// pointers (mouse and fingers) that press the on-screen controls. The front-end feeds SDL events in;
// the engine's input state is written from here each frame.
//
// Keyboard: W A S D or the arrow keys move, the mouse looks while the right button is held (or all
// the time with relative mouse look, toggled with M), E interacts, Q or C hides, Shift sprints,
// Escape is the back key. Gamepad: left stick moves, right stick looks, Back/Start is the back key,
// and the buttons follow the player's gamepad bindings (by default A interacts, B or X hides, the
// left shoulder or the left stick click sprints).

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_bindings.h"
#include "engine/input/pad_bindings.h"

namespace eng::desktop {

struct Pointer {
  int64_t id = 0;  // -1 for the mouse, the finger id for touches
  Vec2 position;   // window pixels, origin top-left
  bool down = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

struct ControlButton {
  bool held = false;
  bool pressed = false;  // went down this frame
  bool released = false;
};

// One frame of the game's controls, whatever produced them.
struct ControlFrame {
  Vec2 move;  // x right, y forward, each in -1..1
  Vec2 look;  // pixels of pointer-like motion this frame: x right, y up
  ControlButton interact, hide, sprint, back;
};

class Controls {
 public:
  Controls();
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  // Call once per frame before handing events in: clears the edges of the previous frame.
  void beginFrame();
  // Returns true when the event was about the controls.
  bool handle(const SDL_Event& e, int windowWidth, int windowHeight);
  // Reads held keys and gamepad sticks; call after the frame's events.
  void endFrame();

  Vec2 move() const { return move_; }  // x right, y forward, each in -1..1
  Vec2 look() const { return look_; }  // pixels of motion this frame: x right, y up
  ControlFrame frame() const { return {move_, look_, interact_, hide_, sprint_, back_}; }
  const ControlButton& interact() const { return interact_; }
  const ControlButton& hide() const { return hide_; }
  const ControlButton& sprint() const { return sprint_; }
  const ControlButton& back() const { return back_; }
  const std::vector<Pointer>& pointers() const { return pointers_; }
  bool relativeMouse() const { return relative_; }
  void setRelativeMouse(bool on);
  float mouseSensitivity = 1.0f;
  float stickLookSpeed = 600.0f;  // pixels per second at full deflection, as a finger would drag

  // The keyboard's bindings (the world's input state holds them); null keeps the default keys.
  void setBindings(const KeyBindings* b) { bindings_ = b; }
  const KeyBindings& bindings() const { return bindings_ ? *bindings_ : defaultBindings_; }
  // The gamepad's button bindings (the world's input state holds them); null keeps the defaults.
  void setPadBindings(const PadBindings* b) { padBindings_ = b; }
  const PadBindings& padBindings() const { return padBindings_ ? *padBindings_ : defaultPadBindings_; }
  // The gamepad's movement stick alone (dead zone applied), as the input state's axes read it.
  Vec2 padMove() const { return padMove_; }

  // The frame time the stick look is scaled by.
  void setFrameTime(float dt) { dt_ = dt; }

 private:
  void press(ControlButton& b, bool down);
  Pointer* pointer(int64_t id);
  bool keyHeld(KeyAction a) const;
  bool padHeld(PadAction a) const;
  Vec2 move_, look_, mouseLook_, padMove_;
  std::set<std::string> heldKeys_;
  const KeyBindings* bindings_ = nullptr;
  KeyBindings defaultBindings_;
  const PadBindings* padBindings_ = nullptr;
  PadBindings defaultPadBindings_;
  // The gamepad buttons held, by pad and name, as their events said.
  std::set<std::pair<SDL_JoystickID, std::string>> heldPadButtons_;
  ControlButton interact_, hide_, sprint_, back_;
  bool keyBack_ = false;
  std::vector<Pointer> pointers_;
  std::vector<SDL_GameController*> pads_;
  bool relative_ = false;
  bool rightHeld_ = false;
  float dt_ = 1.0f / 60.0f;
};

}  // namespace eng::desktop
