/*
 * Registers the scene's ambient light and fog settings as a component and lists each field by name
 * for the reflection system.
 */
#include "engine/render/scene_atmosphere.h"

namespace eng {

GLOOM_COMPONENT(SceneAtmosphere, Component);

void SceneAtmosphere::reflect(TypeBuilder<SceneAtmosphere>& t) {
  t.field("ambientColor", &SceneAtmosphere::ambientColor)
      .field("fog", &SceneAtmosphere::fog)
      .field("fogColor", &SceneAtmosphere::fogColor)
      .field("fogStart", &SceneAtmosphere::fogStart)
      .field("fogEnd", &SceneAtmosphere::fogEnd);
}

}  // namespace eng
