#include "engine/render/light.h"

namespace eng {

GLOOM_COMPONENT(Light, Component);

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("coneAngle", &Light::coneAngle);
}

}  // namespace eng
