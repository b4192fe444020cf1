#include "engine/ui/text.h"

namespace eng {
GLOOM_COMPONENT(Text, Widget);
}  // namespace eng
