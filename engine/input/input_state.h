#pragma once
// The input of one frame, independent of the device that produced it.
//
// Feeding (the desktop front-end, or a scenario script in headless runs): call pointerDown/Move/Up,
// keyDown/keyUp, addPointerAxes and addScroll at any time. Nothing changes until the next frame's
// input phase, where beginFrame() applies everything queued, in the order it was fed. So a key that
// goes down and up between two frames still reads as "went down this frame".
//
// Conventions:
//  - Pointer positions are in screen pixels with the origin at the bottom-left corner and +Y up (the
//    front-end flips a window's top-left coordinates). A pointer is a finger (its id is the finger id)
//    or the mouse (id kMousePointer).
//  - Keys are named: "Space", "W", "Escape", "Back", ... The Android back key and the desktop Escape
//    key are both fed as "Back" by the front-end.
//  - Axes by name: "PointerX" / "PointerY" (pointer motion in pixels this frame), "Scroll"
//    (vertical scroll this frame), "Horizontal" / "Vertical" (walking: the movement keys of the
//    key bindings plus the gamepad's movement stick, each held in -1..1; +Vertical is forward).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_bindings.h"
#include "engine/input/pad_bindings.h"

namespace eng {

constexpr int kMousePointer = -1;

enum class PointerPhase { Down, Move, Up };

// One pointer change of this frame, in the order fed.
struct PointerEvent {
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  Vec2 delta;  // movement since the pointer's previous event (zero for Down)
};

// A pointer that is down, or that went up this frame.
struct PointerState {
  int id = 0;
  Vec2 position;
  Vec2 downPosition;
  Vec2 delta;          // movement this frame
  bool held = false;   // down at the end of this frame's input
  bool wentDown = false;
  bool wentUp = false;
  bool overUi = false;  // its last event this frame (or before) landed on a widget
};

// One change as it was fed, before the frame applies it: what a recording keeps and a replay
// feeds back.
struct FedInput {
  enum Kind { PDown, PMove, PUp, KDown, KUp, Axes, Scroll, Stick };
  Kind kind = PDown;
  int id = 0;
  Vec2 v;
  std::string key;
};

class InputState {
 public:
  // ---- feeding ----
  void pointerDown(int id, Vec2 pos);
  void pointerMove(int id, Vec2 pos);
  void pointerUp(int id, Vec2 pos);
  void keyDown(std::string_view key);
  void keyUp(std::string_view key);
  // A press and release of the back key before the next frame.
  void pressBack();
  void addPointerAxes(Vec2 delta);
  void addScroll(Vec2 delta);
  // The gamepad's movement stick as it stands (x right, y forward, each in -1..1); kept until fed again.
  void setMoveStick(Vec2 stick);

  // Applies what was fed since the last call; run once per frame by the input system.
  void beginFrame();

  // Called by beginFrame with everything fed since the last frame, before it is applied. A
  // recorder reads it; a replay swaps in the recorded changes, so that live devices (and game code
  // that feeds input) change nothing. Empty: no hook.
  using FrameHook = std::function<void(std::vector<FedInput>& fed)>;
  void setFrameHook(FrameHook hook) { hook_ = std::move(hook); }

  // An on-screen button pressed (down) or let go (up, which taps it) without a pointer: the window's
  // keys and gamepad buttons for interact, hide and sprint press the HUD buttons directly. Whoever
  // presses one reports it here, so that a recording sees it; `object` is the name it was found by.
  using DirectPressHook = std::function<void(const std::string& object, bool down)>;
  void setDirectPressHook(DirectPressHook hook) { directPress_ = std::move(hook); }
  void noteDirectPress(const std::string& object, bool down) const {
    if (directPress_) directPress_(object, down);
  }

  // ---- reading ----
  bool key(std::string_view name) const;
  bool keyWentDown(std::string_view name) const;
  bool keyWentUp(std::string_view name) const;
  bool backWentDown() const { return keyWentDown("Back"); }
  // The keys that went down this frame, in the order they were first pressed.
  std::vector<std::string> keysWentDown() const;
  // Pointers that are down or went up this frame, in the order they went down.
  const std::vector<PointerState>& pointers() const { return pointers_; }
  const PointerState* pointer(int id) const;
  bool anyPointerWentDown() const;
  // This frame's pointer events in order.
  const std::vector<PointerEvent>& events() const { return events_; }
  // "PointerX", "PointerY", "Scroll", "Horizontal", "Vertical"; 0 for any other name.
  float axis(std::string_view name) const;
  Vec2 pointerAxes() const { return axes_; }
  Vec2 scroll() const { return scroll_; }
  uint64_t frame() const { return frame_; }

  // The keyboard's bindings of the walking and button actions.
  KeyBindings& bindings() { return bindings_; }
  const KeyBindings& bindings() const { return bindings_; }
  // The gamepad's bindings of the button actions.
  PadBindings& padBindings() { return padBindings_; }
  const PadBindings& padBindings() const { return padBindings_; }

  // Set by whoever hit-tests the events (the UI): the pointer landed on a widget.
  void setOverUi(int id, bool over);

 private:
  using Queued = FedInput;
  struct KeyState {
    std::string name;
    bool held = false, wentDown = false, wentUp = false;
  };
  KeyState* findKey(std::string_view name);
  const KeyState* findKey(std::string_view name) const;
  PointerState* findPointer(int id);

  std::vector<Queued> queue_;
  FrameHook hook_;
  DirectPressHook directPress_;
  std::vector<PointerEvent> events_;
  std::vector<PointerState> pointers_;
  std::vector<KeyState> keys_;
  Vec2 axes_, scroll_, stick_;
  KeyBindings bindings_;
  PadBindings padBindings_;
  uint64_t frame_ = 0;
};

}  // namespace eng
