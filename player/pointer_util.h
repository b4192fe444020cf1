#pragma once
// The primary pointer of a frame: the first pointer still held, in the order the pointers went down.

#include "engine/input/input_state.h"

inline const eng::PointerState* primaryHeldPointer(const eng::InputState& in) {
  for (const auto& p : in.pointers())
    if (p.held) return &p;
  return nullptr;
}
