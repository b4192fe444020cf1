#include "engine/render/light.h"

namespace eng {

GLOOM_COMPONENT(Light, Component);

void Light::reflect(TypeBuilder<Light>& t) {
  // "type" names the component itself in scene data, so the light's kind goes by "kind" there.
  t.field("kind", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("coneAngle", &Light::coneAngle)
      .field("shadows", &Light::shadows);
}

}  // namespace eng
