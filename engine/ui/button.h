#pragma once
// A button: a click while interactable calls, first, the calls bound in scene data (clickCalls),
// then the run-time listeners (clicked). removeAll on clicked leaves the bound calls alone.
// Interactable needs the button's own flag and every CanvasGroup above it to be interactable.
// press() clicks it from code (scenario scripts), under the same conditions as a tap.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/bound_call.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace eng {

class Button : public Component, public PointerReceiver {
 public:
  bool interactable = true;
  std::vector<BoundCall> clickCalls;
  Listeners<> clicked;

  bool isInteractable() const;
  void setInteractable(bool on) { interactable = on; }
  // True while a pointer holds the button down.
  bool isPressed() const { return holds_ > 0; }
  // Clicks if active, enabled and interactable; returns whether it clicked.
  bool press();

  void onPress(const PointerInfo&) override { ++holds_; }
  void onRelease(const PointerInfo&) override {
    if (holds_ > 0) --holds_;
  }
  void onTap(const PointerInfo&) override { press(); }
  void onDeactivate() override { holds_ = 0; }

  static void reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("clickCalls", &Button::clickCalls).method("Press", &Button::pressByName);
  }

 private:
  void pressByName() { press(); }
  int holds_ = 0;
};

}  // namespace eng
