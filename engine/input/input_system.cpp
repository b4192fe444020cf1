/*
 * Applies the queued input once per world frame and routes the resulting pointer events. Each
 * event goes to the consumers in turn until one takes it, and an untaken down goes to the tap
 * handler.
 */
#include "engine/input/input_system.h"

#include <algorithm>

namespace eng {

void InputSystem::addConsumer(PointerConsumer* c) {
  if (std::find(consumers_.begin(), consumers_.end(), c) == consumers_.end()) consumers_.push_back(c);
}

void InputSystem::removeConsumer(PointerConsumer* c) { std::erase(consumers_, c); }

void InputSystem::input(World& w) { ensureFrame(w); }

void InputSystem::ensureFrame(World& w) {
  uint64_t frame = w.time().frameCount();
  if (frameDone_ == frame) return;
  frameDone_ = frame;
  state_.beginFrame();
  if (state_.events().empty()) return;
  // A copy, so handlers may add or remove consumers without upsetting the loops.
  std::vector<PointerConsumer*> consumers = consumers_;
  for (PointerConsumer* c : consumers) c->beginPointerEvents(w);
  // Events are copied: a consumer's handler may feed new input, which waits for the next frame.
  std::vector<PointerEvent> events = state_.events();
  for (const PointerEvent& e : events) {
    bool taken = false;
    for (PointerConsumer* c : consumers) {
      if (c->consumePointer(w, e)) {
        taken = true;
        break;
      }
    }
    // An untaken move leaves the mark from earlier events as it was.
    if (e.phase != PointerPhase::Move || taken) state_.setOverUi(e.id, taken);
    if (!taken && e.phase == PointerPhase::Down && tap_) tap_(w, e);
  }
}

}  // namespace eng
