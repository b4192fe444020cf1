#pragma once
// The engine system that owns the frame's input state and hands each pointer event to the consumers
// (the UI) before anything else sees it.
//
// In the input phase of every frame it applies what was fed (InputState::beginFrame), then offers
// every pointer event to the consumers in the order they connected. A consumer that takes an event
// (it landed on a widget, or continues a press that started on one) marks the pointer as over the
// UI. A pointer that goes down without being taken is a tap on the world: the tap handler, which the
// physics/render side installs, casts it from the main camera onto colliders.

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace eng {

class PointerConsumer {
 public:
  virtual ~PointerConsumer() = default;
  // Called before the frame's events are offered (a chance to lay out widgets once).
  virtual void beginPointerEvents(World&) {}
  // Returns true when the event was taken.
  virtual bool consumePointer(World&, const PointerEvent& e) = 0;
};

class InputSystem : public EngineSystem {
 public:
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

  void addConsumer(PointerConsumer* c);
  void removeConsumer(PointerConsumer* c);

  // Pointer downs that no consumer took, with their screen position in pixels.
  using TapHandler = std::function<void(World&, const PointerEvent&)>;
  void setTapHandler(TapHandler h) { tap_ = std::move(h); }

  void input(World& w) override;
  // Applies this frame's input now if the input phase has not yet done so (for systems whose own
  // input hook ran first). Idempotent within a frame.
  void ensureFrame(World& w);

 private:
  InputState state_;
  std::vector<PointerConsumer*> consumers_;
  TapHandler tap_;
  uint64_t frameDone_ = 0;
};

// The world's input system (created on first use).
inline InputSystem& inputOf(World& w) { return w.getOrAddSystem<InputSystem>(); }

}  // namespace eng
