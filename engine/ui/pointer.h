#pragma once
// Pointer events as widgets receive them.
//
// A pointer going down is hit-tested against the widgets in draw order; the topmost widget that
// takes pointers under it is hit (even when nothing on it reacts: it still blocks what lies below).
// The press goes to the nearest object, from the hit one up through its parents within the canvas,
// that has an active, enabled component implementing PointerReceiver; that object keeps the pointer
// until it goes up (moves outside its rectangle still reach it). All its receivers get, in turn:
//   onPress
//   onDragStart   once the pointer has moved dragStartDistance() pixels from where it went down
//   onDragMove    every move while dragging
//   onRelease     when the pointer goes up
//   onDragEnd     after onRelease, if it was dragging
//   onTap         after onRelease, if it did not drag and went up over the pressed object
// Several pointers are independent: a stick, a look pad and a button may each hold a finger.
// A press whose object becomes inactive, or is destroyed, hears nothing more.

#include "engine/core/math.h"

namespace eng {

class GameObject;

struct PointerInfo {
  int finger = 0;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 downPosition;  // where it went down
  Vec2 delta;          // pixels since the previous event of this pointer
  float pixelScale = 1;             // pixels per canvas unit of the pressed object's canvas
  GameObject* pressed = nullptr;    // the object that holds the press
  GameObject* hit = nullptr;        // the widget object under the pointer (null when none)
};

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void onPress(const PointerInfo&) {}
  virtual void onRelease(const PointerInfo&) {}
  virtual void onTap(const PointerInfo&) {}
  virtual void onDragStart(const PointerInfo&) {}
  virtual void onDragMove(const PointerInfo&) {}
  virtual void onDragEnd(const PointerInfo&) {}
  // Pixels a pointer must move before a drag begins.
  virtual float dragStartDistance() const { return 10.0f; }
};

}  // namespace eng
