/*
 * Registers the component that passes pointer events on to run-time listeners.
 */
#include "engine/ui/pointer_events.h"

namespace eng {
GLOOM_COMPONENT(PointerEvents, Component);
}  // namespace eng
