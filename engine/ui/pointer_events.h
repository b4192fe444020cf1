#pragma once
// Pointer events of an object as run-time listeners, for game code that would rather subscribe
// than implement PointerReceiver (a drag area, a hold-to-sprint button).

#include "engine/core/component.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace eng {

class PointerEvents : public Component, public PointerReceiver {
 public:
  Listeners<const PointerInfo&> pressed, released, tapped, dragStarted, dragMoved, dragEnded;
  float threshold = 10;
  // True while a pointer holds this object.
  bool held() const { return holds_ > 0; }

  void onPress(const PointerInfo& e) override {
    ++holds_;
    pressed.raise(e);
  }
  void onRelease(const PointerInfo& e) override {
    if (holds_ > 0) --holds_;
    released.raise(e);
  }
  void onTap(const PointerInfo& e) override { tapped.raise(e); }
  void onDragStart(const PointerInfo& e) override { dragStarted.raise(e); }
  void onDragMove(const PointerInfo& e) override { dragMoved.raise(e); }
  void onDragEnd(const PointerInfo& e) override { dragEnded.raise(e); }
  float dragStartDistance() const override { return threshold; }
  void onDeactivate() override { holds_ = 0; }

  static void reflect(TypeBuilder<PointerEvents>& t) { t.field("dragStartDistance", &PointerEvents::threshold); }

 private:
  int holds_ = 0;
};

}  // namespace eng
