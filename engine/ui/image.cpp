#include "engine/ui/image.h"

namespace eng {
GLOOM_COMPONENT(Image, Widget);
}  // namespace eng
