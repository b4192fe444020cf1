#include "engine/ui/widget.h"

namespace eng {
GLOOM_COMPONENT(Widget, Component);
}  // namespace eng
